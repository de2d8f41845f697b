#pragma once
// Authored configuration data that cannot be used. Raised while the assets load, so a bad file stops
// the start of the app instead of surfacing later as a strange game.

#include <stdexcept>
#include <string>

namespace volley {

/// what() reads "<file>: <field>: <problem>", or "<file>: <problem>" when the whole file is at fault,
/// for example "LevelDesign.json: list[3].extraBallRate: expected an integer".
class ConfigError : public std::runtime_error {
public:
    ConfigError(std::string file, std::string field, const std::string& problem);

    /// The file name, as the registry asked for it ("LevelDesign.json").
    const std::string& File() const { return file_; }
    /// The path of the field inside the file ("list[3].extraBallRate"); empty for the whole file.
    const std::string& Field() const { return field_; }

private:
    std::string file_;
    std::string field_;
};

}  // namespace volley
