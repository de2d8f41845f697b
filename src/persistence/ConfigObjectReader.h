#pragma once
// Reads the fields of one JSON object of an authored configuration file into an asset, and names the
// file and the path of the field in every error. Private to the persistence library.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/ConfigError.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"

namespace volley {

/// One authored name of an enumerator.
template <class E>
struct ConfigEnumName {
    std::string_view name;
    E value;
};

/// Every Read leaves its target untouched when the field is absent, so the target keeps its default,
/// and throws ConfigError when the field is there but holds the wrong kind of value.
class ConfigObjectReader {
public:
    /// Throws ConfigError unless `value` is an object. `path` is where the object sits in the file:
    /// empty at the top, "list[3]" for an entry of a list. `value` must outlive the reader.
    ConfigObjectReader(const nlohmann::json& value, std::string file, std::string path);

    void Read(std::string_view key, std::int32_t& out);
    void Read(std::string_view key, float& out);
    void Read(std::string_view key, std::string& out);
    /// Authored as [red, green, blue, alpha], each from 0 to 1.
    void Read(std::string_view key, platform::Color& out);
    /// Authored as [x, y].
    void Read(std::string_view key, platform::Vec2& out);

    /// Authored as the enumerator's name, so that the files read as what they mean.
    template <class E>
    void ReadEnum(std::string_view key, E& out, std::span<const ConfigEnumName<E>> names) {
        const nlohmann::json* field = Take(key);
        if (!field) return;
        if (field->is_string()) {
            for (const auto& entry : names) {
                if (field->get_ref<const std::string&>() == entry.name) {
                    out = entry.value;
                    return;
                }
            }
        }
        std::string choices;
        for (const auto& entry : names) choices += (choices.empty() ? "" : ", ") + std::string(entry.name);
        Fail(key, "expected one of " + choices);
    }

    /// Reads a list of objects; `readItem(reader, item)` fills one entry from its object.
    template <class T, class ReadItem>
    void ReadList(std::string_view key, std::vector<T>& out, ReadItem readItem) {
        if (const nlohmann::json* field = Take(key)) ReadItems(*field, file_, PathOf(key), out, readItem);
    }

    /// Reads `array` as a list of objects at `path` of `file`, replacing what `out` held.
    template <class T, class ReadItem>
    static void ReadItems(const nlohmann::json& array, const std::string& file, const std::string& path,
                          std::vector<T>& out, ReadItem readItem) {
        if (!array.is_array()) throw ConfigError(file, path, "expected a list");
        std::vector<T> items;
        items.reserve(array.size());
        for (std::size_t i = 0; i < array.size(); ++i) {
            ConfigObjectReader reader(array[i], file, path + "[" + std::to_string(i) + "]");
            T item;
            readItem(reader, item);
            reader.RejectUnknownFields();
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    /// Throws ConfigError for the first field that no Read asked for: a misspelt name would otherwise
    /// leave its field at the default without a word.
    void RejectUnknownFields() const;

    /// The path of `key` inside the file, as error messages name it ("list[3].extraBallRate").
    std::string PathOf(std::string_view key) const;
    /// Throws ConfigError about the field `key` of this object.
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

private:
    /// The value of `key`, marked as known; nullptr when absent.
    const nlohmann::json* Take(std::string_view key);

    const nlohmann::json& object_;
    std::string file_;
    std::string path_;
    std::vector<std::string> known_;
};

}  // namespace volley
