/*
 * Turns a skeleton's JSON text into SkeletonData, or throws a SkeletonDataError that tells the
 * source and the path of the field at fault. Bones are read first, then slots, then animations,
 * because slots refer to bones by name and animations to both, and names become indices as they
 * are read. Each JSON object is wrapped in a Fields, which notes the keys its reader takes and,
 * once the reader is done, fails on those left over. A Place goes along with it to build the path
 * for messages.
 */
#include "platform/skeleton/SkeletonJson.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/Format.h"

namespace platform {
namespace {

using Json = nlohmann::json;

/// Where a reader stands: the file and the path of the field.
struct Place {
    // A view of the caller's text, so a Place must not outlive it; Fail() copies it into the
    // message.
    std::string_view source;
    std::string path;

    // Steps add up to a path: Field("bones"), Item(2), Field("name") gives "bones[2].name". An
    // empty path is the document itself and gets no leading dot.
    Place Field(std::string_view key) const {
        return {source, path.empty() ? std::string(key) : path + "." + std::string(key)};
    }
    Place Item(size_t index) const { return {source, path + "[" + std::to_string(index) + "]"}; }
    // Never returns, so code after a failed check can rely on what was checked, and ReadCurve()
    // can end in a call to it without returning a value.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw SkeletonDataError(std::string(source) + ": " + (path.empty() ? "(document)" : path) + ": " +
                                problem);
    }
};

// Searched by ReadCurve() after its own "Stepped" and "Eased". Keep the count equal to the number
// of rows: with a larger one, the spare rows would have empty names and an empty curve string
// would match them.
constexpr std::array<std::pair<std::string_view, Ease>, 11> kEaseNames{{
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"OutBack", Ease::OutBack},
    {"Linear", Ease::Linear},
}};

/// The fields of one JSON object; a field the file has but no reader takes is a fault (a misspelt
/// key would otherwise be dropped without a word).
class Fields {
public:
    Fields(const Json& value, Place place) : value_(value), place_(std::move(place)) {
        if (!value_.is_object()) place_.Fail("expected an object");
    }

    const Place& At() const { return place_; }

    // Marks the key as known and returns a pointer into the document, or nullptr when the key is
    // absent. A field holding null is returned as a JSON null, so each reader decides what null
    // means: OptionalName() treats it as absent, Number() fails.
    const Json* Take(std::string_view key) {
        auto it = value_.find(key);
        if (it == value_.end()) return nullptr;
        taken_.insert(std::string(key));
        return &*it;
    }
    // Marks a key as known without reading it, so RejectUnknown() lets it pass whatever it holds.
    void Allow(std::string_view key) { taken_.insert(std::string(key)); }

    std::string Name(std::string_view key) {
        const Json* field = Take(key);
        // The type is tested before the text is looked at, since get_ref on a value that is not a
        // string throws the library's own exception instead of a SkeletonDataError.
        if (!field || !field->is_string() || field->get_ref<const std::string&>().empty()) {
            place_.Field(key).Fail("expected a non-empty string");
        }
        return field->get<std::string>();
    }
    /// A name, or empty for an absent field or null.
    std::string OptionalName(std::string_view key) {
        const Json* field = Take(key);
        if (!field || field->is_null()) return {};
        // An empty string is refused, so an empty result can only mean absent or null.
        if (!field->is_string() || field->get_ref<const std::string&>().empty()) {
            place_.Field(key).Fail("expected a non-empty string or null");
        }
        return field->get<std::string>();
    }
    float Number(std::string_view key, float fallback) {
        const Json* field = Take(key);
        if (!field) return fallback;
        // Whole numbers pass too: 90 is read as 90.0. A null does not fall back but fails here.
        if (!field->is_number()) place_.Field(key).Fail("expected a number");
        return field->get<float>();
    }
    Vec2 Pair(std::string_view key, Vec2 fallback) {
        const Json* field = Take(key);
        return field ? PairOf(*field, place_.Field(key)) : fallback;
    }
    Color ColorOf(std::string_view key) {
        const Json* field = Take(key);
        // Without the field the colour is a default-made Color; with it, exactly 4 numbers are
        // needed and passed on in the order listed.
        if (!field) return {};
        if (!field->is_array() || field->size() != 4 ||
            !std::all_of(field->begin(), field->end(), [](const Json& v) { return v.is_number(); })) {
            place_.Field(key).Fail("expected an array of 4 numbers");
        }
        return {(*field)[0].get<float>(), (*field)[1].get<float>(), (*field)[2].get<float>(),
                (*field)[3].get<float>()};
    }
    /// The array at `key`: empty when absent unless `required`.
    const Json& List(std::string_view key, bool required) {
        // Static because List() returns a reference, which must still be valid after the call when
        // the field is absent.
        static const Json kEmpty = Json::array();
        const Json* field = Take(key);
        if (!field) {
            if (required) place_.Field(key).Fail("expected an array");
            return kEmpty;
        }
        if (!field->is_array()) place_.Field(key).Fail("expected an array");
        return *field;
    }

    static Vec2 PairOf(const Json& value, const Place& at) {
        // The order of the tests matters: the elements may be indexed only once the value is known
        // to be an array of 2.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
            at.Fail("expected an array of 2 numbers");
        }
        return {value[0].get<float>(), value[1].get<float>()};
    }

    // Call it after the last read of the object, or a valid field not yet taken would be reported
    // as unknown.
    void RejectUnknown() const {
        for (const auto& [key, value] : value_.items()) {
            if (!taken_.count(key)) place_.Field(key).Fail("unknown field");
        }
    }

private:
    // A reference into the parsed document, which must outlive this object.
    const Json& value_;
    Place place_;
    // Holds copies of the keys. Taking a key twice does no harm, which ReadTime() relies on.
    std::set<std::string> taken_;
};

// Checks a name against the items already read, so call it before adding the new one. Lookups by
// name stop at the first match, so a second item of the same name could not be found. Attachment
// names are checked within their slot only: two slots may use the same one.
template <class T>
void RequireUnique(const std::vector<T>& items, const std::string& name, const Place& at) {
    const bool seen =
        std::any_of(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    if (seen) at.Fail("the name '" + name + "' is used twice");
}

// A rotation or scale left out changes nothing: 0 degrees and a factor of 1 on both axes.
BoneTransform ReadTransform(Fields& fields) {
    BoneTransform t;
    t.position = fields.Pair("position", {});
    t.rotation = fields.Number("rotation", 0.0f);
    t.scale = fields.Pair("scale", {1.0f, 1.0f});
    return t;
}

std::vector<BoneData> ReadBones(Fields& root) {
    const Json& list = root.List("bones", true);
    const Place at = root.At().Field("bones");
    if (list.empty()) at.Fail("a skeleton needs at least one bone");
    std::vector<BoneData> bones;
    for (size_t i = 0; i < list.size(); ++i) {
        Fields fields(list[i], at.Item(i));
        BoneData bone;
        bone.name = fields.Name("name");
        RequireUnique(bones, bone.name, fields.At().Field("name"));
        if (std::string parent = fields.OptionalName("parent"); !parent.empty()) {
            // Searches only the bones read so far, which keeps a parent's index below its child's
            // and rules out cycles and a bone that is its own parent. With "root" at 0 and "arm"
            // at 1, "arm" may name "root" and gets parent 0, but "root" naming "arm" fails.
            auto it =
                std::find_if(bones.begin(), bones.end(), [&](const BoneData& b) { return b.name == parent; });
            if (it == bones.end()) {
                fields.At().Field("parent").Fail("unknown bone '" + parent +
                                                 "' (a parent is listed before its children)");
            }
            bone.parent = static_cast<int>(it - bones.begin());
        }
        bone.setup = ReadTransform(fields);
        fields.RejectUnknown();
        bones.push_back(std::move(bone));
    }
    return bones;
}

AttachmentData ReadAttachment(const Json& value, const Place& at) {
    Fields fields(value, at);
    AttachmentData attachment;
    attachment.name = fields.Name("name");
    attachment.picture = fields.Name("picture");
    attachment.offset = ReadTransform(fields);
    attachment.color = fields.ColorOf("color");
    // An absent size leaves the optional empty, so the picture's own size is used. A null is not
    // taken as absent and fails in PairOf(); zero is accepted.
    if (const Json* field = fields.Take("size")) {
        const Vec2 size = Fields::PairOf(*field, at.Field("size"));
        if (size.x < 0.0f || size.y < 0.0f) at.Field("size").Fail("a size cannot be negative");
        attachment.size = size;
    }
    fields.RejectUnknown();
    return attachment;
}

std::vector<SlotData> ReadSlots(Fields& root, const SkeletonData& skeleton) {
    const Json& list = root.List("slots", false);
    const Place at = root.At().Field("slots");
    std::vector<SlotData> slots;
    for (size_t i = 0; i < list.size(); ++i) {
        Fields fields(list[i], at.Item(i));
        SlotData slot;
        slot.name = fields.Name("name");
        RequireUnique(slots, slot.name, fields.At().Field("name"));
        const std::string bone = fields.Name("bone");
        slot.bone = skeleton.FindBone(bone);
        if (slot.bone < 0) fields.At().Field("bone").Fail("unknown bone '" + bone + "'");
        // Only the name is taken here. It can become an index once the slot's attachments have
        // been read below, whatever the order of the fields in the file.
        const std::string setup = fields.OptionalName("attachment");
        const Json& attachments = fields.List("attachments", false);
        for (size_t a = 0; a < attachments.size(); ++a) {
            const Place place = fields.At().Field("attachments").Item(a);
            AttachmentData attachment = ReadAttachment(attachments[a], place);
            RequireUnique(slot.attachments, attachment.name, place.Field("name"));
            slot.attachments.push_back(std::move(attachment));
        }
        // With no name given, setupAttachment stays -1 and the slot shows nothing in the setup
        // pose.
        if (!setup.empty()) {
            slot.setupAttachment = slot.FindAttachment(setup);
            if (slot.setupAttachment < 0) {
                fields.At().Field("attachment").Fail("the slot has no attachment '" + setup + "'");
            }
        }
        fields.RejectUnknown();
        slots.push_back(std::move(slot));
    }
    return slots;
}

// An absent curve is a straight move. "Stepped" sets the flag and leaves the ease at Linear; other
// names set only the ease. Names are matched with case, so "linear" fails.
KeyCurve ReadCurve(Fields& fields) {
    const Json* field = fields.Take("curve");
    KeyCurve curve;
    if (!field) return curve;
    const Place at = fields.At().Field("curve");
    if (!field->is_string()) at.Fail("expected a string");
    const std::string& name = field->get_ref<const std::string&>();
    if (name == "Stepped") {
        curve.stepped = true;
        return curve;
    }
    // Another name for the curve that "InOutSine" also gives.
    if (name == "Eased") {
        curve.ease = Ease::InOutSine;
        return curve;
    }
    for (const auto& [text, ease] : kEaseNames) {
        if (text == name) {
            curve.ease = ease;
            return curve;
        }
    }
    at.Fail("unknown curve '" + name + "' (Linear, Eased, Stepped or a tween ease such as OutBack)");
}

/// The key's time, not before the previous key's.
float ReadTime(Fields& fields, float previous) {
    const Place at = fields.At().Field("time");
    // Number() alone would turn a missing time into 0, so presence is tested first.
    if (!fields.Take("time")) at.Fail("expected a number");
    const float time = fields.Number("time", 0.0f);
    if (time < 0.0f) at.Fail("a time cannot be negative");
    // Equal times pass: after a key at 0.5, another at 0.5 is accepted and one at 0.4 fails.
    // Callers give 0 as the previous time for the first key.
    if (time < previous) at.Fail("keys must be in ascending order of time");
    return time;
}

std::vector<BoneKey> ReadBoneKeys(const Json& list, const Place& at, BoneProperty property) {
    // BoneTimeline promises at least one key, and LastKeyTime() reads the last one without a test.
    if (!list.is_array() || list.empty()) at.Fail("expected an array of at least one key");
    std::vector<BoneKey> keys;
    for (size_t i = 0; i < list.size(); ++i) {
        Fields fields(list[i], at.Item(i));
        BoneKey key;
        key.time = ReadTime(fields, keys.empty() ? 0.0f : keys.back().time);
        const Json* value = fields.Take("value");
        const Place valueAt = fields.At().Field("value");
        if (!value)
            valueAt.Fail(property == BoneProperty::Rotate ? "expected a number"
                                                          : "expected an array of 2 numbers");
        if (property == BoneProperty::Rotate) {
            if (!value->is_number()) valueAt.Fail("expected a number");
            // A rotation is one number in the file but shares the key type of the other
            // properties: 45 is kept as (45, 0).
            key.value = {value->get<float>(), 0.0f};
        } else {
            key.value = Fields::PairOf(*value, valueAt);
        }
        key.curve = ReadCurve(fields);
        fields.RejectUnknown();
        keys.push_back(key);
    }
    return keys;
}

void ReadBoneTimelines(Fields& animation, const SkeletonData& skeleton, Animation& out) {
    const Json& list = animation.List("bones", false);
    for (size_t i = 0; i < list.size(); ++i) {
        Fields fields(list[i], animation.At().Field("bones").Item(i));
        const std::string bone = fields.Name("bone");
        const int index = skeleton.FindBone(bone);
        if (index < 0) fields.At().Field("bone").Fail("unknown bone '" + bone + "'");
        constexpr std::array<std::pair<std::string_view, BoneProperty>, 3> kProperties{
            {{"rotate", BoneProperty::Rotate},
             {"translate", BoneProperty::Translate},
             {"scale", BoneProperty::Scale}}};
        // One entry can give up to three timelines for its bone, added as rotate, translate, scale
        // whatever their order in the file. An entry with none of them adds nothing.
        for (const auto& [key, property] : kProperties) {
            if (const Json* keys = fields.Take(key)) {
                out.boneTimelines.push_back(
                    {index, property, ReadBoneKeys(*keys, fields.At().Field(key), property)});
            }
        }
        fields.RejectUnknown();
    }
}

void ReadSlotTimelines(Fields& animation, const SkeletonData& skeleton, Animation& out) {
    const Json& list = animation.List("slots", false);
    for (size_t i = 0; i < list.size(); ++i) {
        Fields fields(list[i], animation.At().Field("slots").Item(i));
        const std::string slotName = fields.Name("slot");
        const int index = skeleton.FindSlot(slotName);
        if (index < 0) fields.At().Field("slot").Fail("unknown slot '" + slotName + "'");
        // Key names are looked up in this slot's attachments alone, as the index is valid only
        // there.
        const SlotData& slot = skeleton.slots[static_cast<size_t>(index)];
        const Json& keys = fields.List("attachment", true);
        const Place keysAt = fields.At().Field("attachment");
        if (keys.empty()) keysAt.Fail("expected an array of at least one key");
        AttachmentTimeline timeline{index, {}};
        for (size_t k = 0; k < keys.size(); ++k) {
            Fields keyFields(keys[k], keysAt.Item(k));
            AttachmentKey key;
            key.time = ReadTime(keyFields, timeline.keys.empty() ? 0.0f : timeline.keys.back().time);
            // The field must be present, even to hide the slot: null leaves the attachment at -1,
            // while a key without a name is an error and not taken for a hidden slot.
            if (!keyFields.Take("name"))
                keyFields.At().Field("name").Fail("expected a non-empty string or null");
            if (std::string name = keyFields.OptionalName("name"); !name.empty()) {
                key.attachment = slot.FindAttachment(name);
                if (key.attachment < 0)
                    keyFields.At().Field("name").Fail("the slot has no attachment '" + name + "'");
            }
            keyFields.RejectUnknown();
            timeline.keys.push_back(key);
        }
        out.attachmentTimelines.push_back(std::move(timeline));
        fields.RejectUnknown();
    }
}

// The time of the latest key on any timeline, or 0 for an animation without timelines. Each
// timeline must have a key, which the readers above see to.
float LastKeyTime(const Animation& animation) {
    float last = 0.0f;
    for (const auto& t : animation.boneTimelines) last = std::max(last, t.keys.back().time);
    for (const auto& t : animation.attachmentTimelines) last = std::max(last, t.keys.back().time);
    return last;
}

std::vector<Animation> ReadAnimations(Fields& root, const SkeletonData& skeleton) {
    const Json& list = root.List("animations", false);
    std::vector<Animation> animations;
    for (size_t i = 0; i < list.size(); ++i) {
        Fields fields(list[i], root.At().Field("animations").Item(i));
        Animation animation;
        animation.name = fields.Name("name");
        RequireUnique(animations, animation.name, fields.At().Field("name"));
        ReadBoneTimelines(fields, skeleton, animation);
        ReadSlotTimelines(fields, skeleton, animation);
        // Needs both kinds of timeline read first. With the last key at 1.2 s, an absent duration
        // becomes 1.2, a duration of 2 is kept, leaving 0.8 s after the last key, and a duration
        // of 1 fails.
        const float last = LastKeyTime(animation);
        animation.duration = fields.Number("duration", last);
        if (animation.duration < last) {
            fields.At().Field("duration").Fail("shorter than the last key at " + ShortestFloat(last) + " s");
        }
        fields.RejectUnknown();
        animations.push_back(std::move(animation));
    }
    return animations;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonJson::Read(std::string_view json, std::string_view sourceName) {
    // With exceptions off, bad text gives a discarded value, so a syntax error is reported as a
    // SkeletonDataError like other faults. The document must stay alive while the readers run, as
    // they hold references into it.
    const Json document = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    const Place top{sourceName, ""};
    if (document.is_discarded()) top.Fail("not valid JSON");
    Fields root(document, top);
    // Accepted at the top level but not read here.
    root.Allow("pictures");
    auto skeleton = std::make_shared<SkeletonData>();
    skeleton->bones = ReadBones(root);
    // The readers get the skeleton half built: this one looks names up in the bones just stored,
    // the next one in the bones and slots.
    skeleton->slots = ReadSlots(root, *skeleton);
    skeleton->animations = ReadAnimations(root, *skeleton);
    root.RejectUnknown();
    // Returned as pointer to const, so callers share the finished skeleton without being able to
    // change it through this pointer.
    return skeleton;
}

}  // namespace platform
