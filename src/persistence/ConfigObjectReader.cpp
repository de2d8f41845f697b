/*
 * Turns the fields of one parsed JSON object into typed values. Each Read fetches its field
 * through Take, checks kind and range, and writes the target only after the checks pass; a
 * mismatch goes to Fail, which throws with the file and the field's path. Take also records the
 * key it was asked for, and RejectUnknownFields compares the object against that record, so it
 * must run after the last Read.
 */
#include "persistence/ConfigObjectReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace volley {

namespace {

/// The value as a finite float, or false when it is not a number or does not fit.
bool AsFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    // Checked before the narrowing cast, which is undefined for a double beyond float's range:
    // 1e39 is a valid double but is refused here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

/// Reads an array of exactly `count` numbers, each within [low, high].
bool AsNumbers(const nlohmann::json& value, std::span<float> out, float low, float high) {
    // The exact size check comes first, so the loop can index both sides by the same i.
    if (!value.is_array() || value.size() != out.size()) return false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float v = 0.0f;
        if (!AsFloat(value[i], v) || v < low || v > high) return false;
        // A later bad element leaves earlier ones already written, so callers pass a local array
        // and copy it out only on success.
        out[i] = v;
    }
    return true;
}

}  // namespace

ConfigObjectReader::ConfigObjectReader(const nlohmann::json& value, std::string file, std::string path)
    : object_(value), file_(std::move(file)), path_(std::move(path)) {
    if (!object_.is_object()) throw ConfigError(file_, path_, "expected an object");
}

void ConfigObjectReader::Read(std::string_view key, std::int32_t& out) {
    const nlohmann::json* field = Take(key);
    if (!field) return;
    // True for signed and unsigned integers alike, but not for 3.0, which the parser stores as a
    // floating-point number.
    if (!field->is_number_integer()) Fail(key, "expected an integer");
    // The parser keeps non-negative integers unsigned; one above the signed 64-bit range would wrap in
    // a signed read, so it is compared as unsigned.
    if (field->is_number_unsigned()) {
        if (field->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Fail(key, "out of range for a 32-bit integer");
    } else {
        std::int64_t v = field->get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            Fail(key, "out of range for a 32-bit integer");
    }
    out = field->get<std::int32_t>();
}

void ConfigObjectReader::Read(std::string_view key, float& out) {
    const nlohmann::json* field = Take(key);
    // An absent field and a good number both pass quietly; AsFloat leaves `out` alone when it
    // refuses.
    if (field && !AsFloat(*field, out)) Fail(key, "expected a number");
}

void ConfigObjectReader::Read(std::string_view key, std::string& out) {
    const nlohmann::json* field = Take(key);
    if (!field) return;
    if (!field->is_string()) Fail(key, "expected a string");
    out = field->get<std::string>();
}

void ConfigObjectReader::Read(std::string_view key, platform::Color& out) {
    const nlohmann::json* field = Take(key);
    if (!field) return;
    float rgba[4] = {};
    if (!AsNumbers(*field, rgba, 0.0f, 1.0f))
        Fail(key, "expected [red, green, blue, alpha], each from 0 to 1");
    out = platform::Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

void ConfigObjectReader::Read(std::string_view key, platform::Vec2& out) {
    const nlohmann::json* field = Take(key);
    if (!field) return;
    float xy[2] = {};
    constexpr float kMax = std::numeric_limits<float>::max();
    if (!AsNumbers(*field, xy, -kMax, kMax)) Fail(key, "expected [x, y]");
    out = platform::Vec2{xy[0], xy[1]};
}

void ConfigObjectReader::RejectUnknownFields() const {
    for (const auto& [key, value] : object_.items()) {
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) Fail(key, "unknown field");
    }
}

std::string ConfigObjectReader::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void ConfigObjectReader::Fail(std::string_view key, const std::string& problem) const {
    throw ConfigError(file_, PathOf(key), problem);
}

// The key is recorded even when the object lacks it, which is harmless because RejectUnknownFields
// walks the object's own fields. The pointer refers into the caller's JSON value.
const nlohmann::json* ConfigObjectReader::Take(std::string_view key) {
    known_.emplace_back(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

}  // namespace volley
