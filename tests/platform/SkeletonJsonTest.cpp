// Authored skeleton data: a valid file read whole, and every kind of fault stopped with the file and
// the field named.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/skeleton/SkeletonJson.h"

namespace {

using Json = nlohmann::json;
using platform::SkeletonDataError;
using platform::SkeletonJson;

// Every edit in kBadCases addresses this document by position, so the order of entries matters:
// bones[1] is "body" and bones[2] is "head", whose parent is "body"; slots[0] is "Body" and
// slots[1] is "Kinh"; animations[0] is "Idle". Inserting or reordering an entry shifts both the
// edits and the paths in the expected messages. It also leaves some fields out on purpose, such as
// the duration of "attack" and the setup attachment of "Kinh", to cover their defaults.
constexpr const char* kValid = R"({
  "pictures": [{"name": "FigureHead", "shape": "Circle"}],
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "position": [0, 0.2], "rotation": 5, "scale": [1, 1.1]},
    {"name": "head", "parent": "body", "position": [0, 0.3]}
  ],
  "slots": [
    {"name": "Body", "bone": "body", "attachment": "body",
     "attachments": [{"name": "body", "picture": "FigureBody", "position": [0, 0.1], "rotation": 3,
                      "scale": [2, 2], "color": [1, 0.5, 0, 1], "size": [0.3, 0.4]}]},
    {"name": "Kinh", "bone": "head", "attachments": [{"name": "glasses", "picture": "AccessoryGlasses"}]}
  ],
  "animations": [
    {"name": "Idle", "duration": 1.5,
     "bones": [{"bone": "body", "rotate": [{"time": 0, "value": 0, "curve": "Eased"}, {"time": 0.75, "value": 2}],
                "translate": [{"time": 0, "value": [0, 0], "curve": "OutBack"}],
                "scale": [{"time": 0.5, "value": [1, 1.02], "curve": "Stepped"}]}],
     "slots": [{"slot": "Kinh", "attachment": [{"time": 0, "name": "glasses"}, {"time": 1, "name": null}]}]},
    {"name": "attack", "bones": [{"bone": "head", "rotate": [{"time": 0, "value": 0}, {"time": 0.3, "value": 10}]}]}
  ]
})";

// Names in the text come back as indices: a parent or a slot's bone indexes data->bones, and a
// setup attachment indexes that slot's own attachments, with -1 for none.
TEST(SkeletonJson, ReadsBonesSlotsAttachmentsAndAnimations) {
    auto data = SkeletonJson::Read(kValid, "Figure.json");
    ASSERT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->bones[0].parent, -1);
    // "head" names "body" as its parent, and "body" is the second bone listed, hence 1.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_EQ(data->bones[1].setup.position, (platform::Vec2{0.0f, 0.2f}));
    EXPECT_FLOAT_EQ(data->bones[1].setup.rotation, 5.0f);
    EXPECT_EQ(data->bones[1].setup.scale, (platform::Vec2{1.0f, 1.1f}));
    ASSERT_EQ(data->slots.size(), 2u);
    const platform::SlotData& body = data->slots[0];
    EXPECT_EQ(body.bone, 1);
    EXPECT_EQ(body.setupAttachment, 0);
    EXPECT_EQ(body.attachments[0].picture, "FigureBody");
    EXPECT_EQ(body.attachments[0].offset.scale, (platform::Vec2{2.0f, 2.0f}));
    EXPECT_EQ(body.attachments[0].color, (platform::Color{1.0f, 0.5f, 0.0f, 1.0f}));
    ASSERT_TRUE(body.attachments[0].size.has_value());
    EXPECT_EQ(*body.attachments[0].size, (platform::Vec2{0.3f, 0.4f}));
    EXPECT_EQ(data->slots[1].setupAttachment, -1) << "no setup attachment: the slot starts empty";
    EXPECT_FALSE(data->slots[1].attachments[0].size.has_value());

    const platform::Animation* idle = data->FindAnimation("Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->duration, 1.5f);
    // The single bone entry of "Idle" carries three channels, and each becomes a timeline of its
    // own, in the order rotate, translate, scale. The default nlohmann object sorts its keys by
    // name, which would put scale ahead of translate, so this order does not come from walking the
    // parsed object.
    ASSERT_EQ(idle->boneTimelines.size(), 3u);
    // "Eased" is the data's word for InOutSine, "OutBack" is taken as the name of a tween ease,
    // and "Stepped" sets a flag instead of choosing an ease.
    EXPECT_EQ(idle->boneTimelines[0].keys[0].curve.ease, platform::Ease::InOutSine);
    EXPECT_EQ(idle->boneTimelines[1].keys[0].curve.ease, platform::Ease::OutBack);
    EXPECT_TRUE(idle->boneTimelines[2].keys[0].curve.stepped);
    ASSERT_EQ(idle->attachmentTimelines.size(), 1u);
    // A key whose name is null empties the slot, stored as -1 like a missing setup attachment.
    EXPECT_EQ(idle->attachmentTimelines[0].keys[1].attachment, -1);
    EXPECT_FLOAT_EQ(data->FindAnimation("attack")->duration, 0.3f) << "the last key's time by default";
    // The lookup is case-sensitive and gives null for a name it does not find.
    EXPECT_EQ(data->FindAnimation("Attack"), nullptr);
}

// One way of spoiling the file. A case sets either edit or text and leaves the other null; if both
// were set, the edit would win, since the test overwrites the text with the edited document.
struct BadCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<void(Json&)> edit;  // applied to the valid document, or
    const char* text;                 // the whole text of the file
    // The whole of what() is compared, not a part of it. Null marks a document that must be
    // accepted.
    const char* message;
};

// Each edit makes one change, but that can cause further faults: without its name, bones[1] also
// leaves "head" with an unknown parent, and the message expected is still the one for the earlier
// entry. KeysBackwards moves the first rotate key to 1.0, and the fault is reported on the second
// key, at 0.75, because that is the one standing before its predecessor. DurationBeforeLastKey
// lowers 1.5 to 0.5, below the slot key at 1 s.
const BadCase kBadCases[] = {
    {"NotJson", nullptr, "{\"bones\": [", "Figure.json: (document): not valid JSON"},
    {"NotAnObject", nullptr, "[1, 2]", "Figure.json: (document): expected an object"},
    {"NoBones", [](Json& j) { j.erase("bones"); }, nullptr, "Figure.json: bones: expected an array"},
    {"EmptyBones", [](Json& j) { j["bones"] = Json::array(); }, nullptr,
     "Figure.json: bones: a skeleton needs at least one bone"},
    {"BoneWithoutName", [](Json& j) { j["bones"][1].erase("name"); }, nullptr,
     "Figure.json: bones[1].name: expected a non-empty string"},
    {"BoneNameTwice", [](Json& j) { j["bones"][2]["name"] = "body"; }, nullptr,
     "Figure.json: bones[2].name: the name 'body' is used twice"},
    {"ParentListedAfter", [](Json& j) { j["bones"][1]["parent"] = "head"; }, nullptr,
     "Figure.json: bones[1].parent: unknown bone 'head' (a parent is listed before its children)"},
    {"PositionNotAPair",
     [](Json& j) {
         // nlohmann turns a braced list of numbers into a JSON array, so this is an array of three
         // where two are expected.
         j["bones"][1]["position"] = {0, 1, 2};
     },
     nullptr, "Figure.json: bones[1].position: expected an array of 2 numbers"},
    {"RotationAsText", [](Json& j) { j["bones"][1]["rotation"] = "5"; }, nullptr,
     "Figure.json: bones[1].rotation: expected a number"},
    {"MisspeltBoneField", [](Json& j) { j["bones"][1]["rotaton"] = 5; }, nullptr,
     "Figure.json: bones[1].rotaton: unknown field"},
    {"SlotOnUnknownBone", [](Json& j) { j["slots"][1]["bone"] = "hat"; }, nullptr,
     "Figure.json: slots[1].bone: unknown bone 'hat'"},
    {"SetupAttachmentMissing", [](Json& j) { j["slots"][0]["attachment"] = "legs"; }, nullptr,
     "Figure.json: slots[0].attachment: the slot has no attachment 'legs'"},
    {"AttachmentWithoutPicture", [](Json& j) { j["slots"][0]["attachments"][0].erase("picture"); }, nullptr,
     "Figure.json: slots[0].attachments[0].picture: expected a non-empty string"},
    {"AttachmentNegativeSize",
     [](Json& j) {
         // Two numbers satisfy the check on the array's shape, so this case gets as far as the
         // check on the sign.
         j["slots"][0]["attachments"][0]["size"] = {-1, 1};
     },
     nullptr, "Figure.json: slots[0].attachments[0].size: a size cannot be negative"},
    {"ColourOfThree",
     [](Json& j) {
         // Alpha has no default when a colour is given: three channels are refused.
         j["slots"][0]["attachments"][0]["color"] = {1, 1, 1};
     },
     nullptr, "Figure.json: slots[0].attachments[0].color: expected an array of 4 numbers"},
    {"AnimationNameTwice", [](Json& j) { j["animations"][1]["name"] = "Idle"; }, nullptr,
     "Figure.json: animations[1].name: the name 'Idle' is used twice"},
    {"TimelineOfUnknownBone", [](Json& j) { j["animations"][0]["bones"][0]["bone"] = "tail"; }, nullptr,
     "Figure.json: animations[0].bones[0].bone: unknown bone 'tail'"},
    {"KeysAtOneTimeAreAJump", [](Json& j) { j["animations"][0]["bones"][0]["rotate"][1]["time"] = 0; },
     nullptr, nullptr},
    {"KeysBackwards", [](Json& j) { j["animations"][0]["bones"][0]["rotate"][0]["time"] = 1.0; }, nullptr,
     "Figure.json: animations[0].bones[0].rotate[1].time: keys must be in ascending order of time"},
    {"NegativeTime", [](Json& j) { j["animations"][0]["bones"][0]["rotate"][0]["time"] = -0.5; }, nullptr,
     "Figure.json: animations[0].bones[0].rotate[0].time: a time cannot be negative"},
    {"KeyWithoutTime", [](Json& j) { j["animations"][0]["bones"][0]["rotate"][0].erase("time"); }, nullptr,
     "Figure.json: animations[0].bones[0].rotate[0].time: expected a number"},
    {"RotateValueAsPair",
     [](Json& j) {
         // A rotation key holds a single number, while translate and scale keys hold pairs; the
         // TranslateValueAsNumber case tries the opposite mistake.
         j["animations"][0]["bones"][0]["rotate"][1]["value"] = {1, 2};
     },
     nullptr, "Figure.json: animations[0].bones[0].rotate[1].value: expected a number"},
    {"TranslateValueAsNumber", [](Json& j) { j["animations"][0]["bones"][0]["translate"][0]["value"] = 1; },
     nullptr, "Figure.json: animations[0].bones[0].translate[0].value: expected an array of 2 numbers"},
    {"NoKeys", [](Json& j) { j["animations"][0]["bones"][0]["scale"] = Json::array(); }, nullptr,
     "Figure.json: animations[0].bones[0].scale: expected an array of at least one key"},
    {"UnknownCurve", [](Json& j) { j["animations"][0]["bones"][0]["rotate"][0]["curve"] = "Bouncy"; },
     nullptr,
     "Figure.json: animations[0].bones[0].rotate[0].curve: unknown curve 'Bouncy' (Linear, Eased, Stepped or "
     "a "
     "tween ease such as OutBack)"},
    {"TimelineOfUnknownSlot", [](Json& j) { j["animations"][0]["slots"][0]["slot"] = "Mu"; }, nullptr,
     "Figure.json: animations[0].slots[0].slot: unknown slot 'Mu'"},
    {"KeyOfUnknownAttachment",
     [](Json& j) { j["animations"][0]["slots"][0]["attachment"][0]["name"] = "hat"; }, nullptr,
     "Figure.json: animations[0].slots[0].attachment[0].name: the slot has no attachment 'hat'"},
    {"DurationBeforeLastKey", [](Json& j) { j["animations"][0]["duration"] = 0.5; }, nullptr,
     "Figure.json: animations[0].duration: shorter than the last key at 1 s"},
    {"UnknownTopLevelField", [](Json& j) { j["bone"] = Json::array(); }, nullptr,
     "Figure.json: bone: unknown field"},
};

class SkeletonBadData : public ::testing::TestWithParam<BadCase> {};

TEST_P(SkeletonBadData, IsRefusedNamingTheFileAndTheField) {
    const BadCase& bad = GetParam();
    // Constructing a std::string from a null pointer is undefined, and text is null in every case
    // that uses an edit.
    std::string text = bad.text ? bad.text : "";
    if (bad.edit) {
        // Parsed afresh for each case, so no edit carries over into the next.
        Json document = Json::parse(kValid);
        bad.edit(document);
        // Written back to text because Read takes text, so an edited case passes through the same
        // parsing as a real file.
        text = document.dump();
    }
    if (!bad.message) {
        // Equal times are allowed: two keys at one moment make a jump.
        EXPECT_NO_THROW(SkeletonJson::Read(text, "Figure.json"));
        return;
    }
    // FAIL returns from the test without throwing, so the handler below sees only what Read
    // throws. An exception of another type is not caught here and fails the test.
    try {
        SkeletonJson::Read(text, "Figure.json");
        FAIL() << "accepted";
    } catch (const SkeletonDataError& error) {
        EXPECT_EQ(std::string(error.what()), bad.message);
    }
}

// The generator names each test after its case, so a failure shows the kind of fault and not just
// an index.
INSTANTIATE_TEST_SUITE_P(Cases, SkeletonBadData, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
