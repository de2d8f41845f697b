/*
 * Reads named pictures from authored JSON into a map looked up by name. LoadPicturesFile checks
 * the top-level fields and hands the text to LoadJson, which passes each entry through ReadPicture
 * and stores the results through Add. Faults found on the way leave through Fail, as a
 * std::runtime_error that gives the source, the path of the field and the problem.
 */
#include "platform/render/PictureLibrary.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Gives messages such as "a.json: pictures[2].size: a size cannot be negative". As it never
// returns, callers go straight on to use the value they have just checked.
[[noreturn]] void Fail(std::string_view source, const std::string& field, const std::string& problem) {
    throw std::runtime_error(std::string(source) + ": " + field + ": " + problem);
}

/// An array of exactly `count` numbers.
std::vector<float> Numbers(const Json& value, size_t count, std::string_view source,
                           const std::string& field) {
    // Callers index the result without looking at its length, so the exact count is settled here:
    // a colour of three numbers is refused, not completed with a default alpha.
    if (!value.is_array() || value.size() != count) {
        Fail(source, field, "expected an array of " + std::to_string(count) + " numbers");
    }
    std::vector<float> out;
    for (const Json& item : value) {
        if (!item.is_number())
            Fail(source, field, "expected an array of " + std::to_string(count) + " numbers");
        out.push_back(item.get<float>());
    }
    return out;
}

float Number(const Json& value, std::string_view source, const std::string& field) {
    if (!value.is_number()) Fail(source, field, "expected a number");
    return value.get<float>();
}

/// Refuses a field of `object` that is not one of `known`, as the configuration files do: a
/// misspelt "cornerRadus" would otherwise be dropped in silence.
void RejectUnknownFields(const Json& object, std::initializer_list<std::string_view> known,
                         std::string_view source, const std::string& at) {
    for (const auto& [key, value] : object.items()) {
        // At the top level `at` is empty and the key stands alone; inside an entry the path reads
        // like "pictures[0].cornerRadus".
        if (std::find(known.begin(), known.end(), key) == known.end())
            Fail(source, at.empty() ? key : at + "." + key, "unknown field");
    }
}

// Optional fields that are left out keep the defaults Picture starts with. One that is present
// must have the right type, so an explicit null is refused too.
std::pair<std::string, Picture> ReadPicture(const Json& entry, std::string_view source,
                                            const std::string& at) {
    if (!entry.is_object()) Fail(source, at, "expected an object");
    RejectUnknownFields(
        entry,
        {"name", "shape", "size", "color", "pivot", "cornerRadius", "thickness", "headLength", "inset"},
        source, at);
    auto name = entry.find("name");
    // The order of the tests matters: the iterator is compared with end() before it is read, and
    // the type is checked before get, which would otherwise throw the JSON library's own exception
    // without the field's path.
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
        Fail(source, at + ".name", "expected a non-empty string");
    }
    Picture picture;
    auto shape = entry.find("shape");
    if (shape == entry.end() || !shape->is_string()) Fail(source, at + ".shape", "expected a string");
    if (!ParsePictureShape(shape->get<std::string>(), picture.shape)) {
        Fail(source, at + ".shape", "unknown shape '" + shape->get<std::string>() + "'");
    }
    if (auto it = entry.find("size"); it != entry.end()) {
        auto v = Numbers(*it, 2, source, at + ".size");
        // Zero passes; only a size below it is refused.
        if (v[0] < 0.0f || v[1] < 0.0f) Fail(source, at + ".size", "a size cannot be negative");
        picture.size = {v[0], v[1]};
    }
    if (auto it = entry.find("color"); it != entry.end()) {
        auto v = Numbers(*it, 4, source, at + ".color");
        picture.color = {v[0], v[1], v[2], v[3]};
    }
    if (auto it = entry.find("pivot"); it != entry.end()) {
        auto v = Numbers(*it, 2, source, at + ".pivot");
        picture.pivot = {v[0], v[1]};
    }
    if (auto it = entry.find("cornerRadius"); it != entry.end()) {
        picture.cornerRadius = Number(*it, source, at + ".cornerRadius");
    }
    if (auto it = entry.find("thickness"); it != entry.end())
        picture.thickness = Number(*it, source, at + ".thickness");
    if (auto it = entry.find("headLength"); it != entry.end()) {
        picture.headLength = Number(*it, source, at + ".headLength");
    }
    if (auto it = entry.find("inset"); it != entry.end()) {
        picture.inset = Number(*it, source, at + ".inset");
        if (picture.inset < 0.0f) Fail(source, at + ".inset", "an inset cannot be negative");
    }
    return {name->get<std::string>(), picture};
}

}  // namespace

PictureLibrary& PictureLibrary::Install(Engine& engine) {
    // A second call gives back the library already there with its pictures, so separate set-up
    // steps can each call Install.
    if (PictureLibrary* existing = engine.Get<PictureLibrary>()) return *existing;
    return engine.AddSubsystem(std::make_unique<PictureLibrary>());
}

void PictureLibrary::Add(std::string name, const Picture& picture) {
    // A new name gets an entry and a known one is overwritten in place, so when a list holds the
    // same name twice the later picture stands.
    pictures_[std::move(name)] = picture;
}

const Picture* PictureLibrary::Find(std::string_view name) const {
    // The map's transparent comparator (std::less<>) lets the string_view be looked up without
    // building a std::string.
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

std::vector<std::string> PictureLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, picture] : pictures_) names.push_back(name);
    return names;
}

void PictureLibrary::LoadJson(std::string_view json, std::string_view sourceName) {
    // With exceptions off, a syntax error gives a discarded value, which the next line reports in
    // the same form as the other faults.
    const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) Fail(sourceName, "(document)", "not valid JSON");
    if (!root.is_object()) Fail(sourceName, "(document)", "expected an object");
    auto list = root.find("pictures");
    if (list == root.end() || !list->is_array()) Fail(sourceName, "pictures", "expected an array");
    // Everything is read before anything is added, so a fault leaves the library as it was.
    std::vector<std::pair<std::string, Picture>> read;
    for (size_t i = 0; i < list->size(); ++i) {
        read.push_back(ReadPicture((*list)[i], sourceName, "pictures[" + std::to_string(i) + "]"));
    }
    for (auto& [name, picture] : read) Add(std::move(name), picture);
}

void PictureLibrary::LoadPicturesFile(std::string_view json, std::string_view sourceName) {
    const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    // Text that is not valid JSON or not an object skips this check and is left to LoadJson, which
    // parses it again and reports the fault. Checking here first means a stray field is refused
    // before any picture is added.
    if (root.is_object()) RejectUnknownFields(root, {"pictures"}, sourceName, "");
    LoadJson(json, sourceName);
}

}  // namespace platform
