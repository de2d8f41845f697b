#pragma once
// Sets up the engine's platform subsystems the way the game needs them, in frame order: input and
// the UI first, then physics with the game's layers, tweens, sound, and the game's pictures.

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/adnet/AdSimulation.h"

namespace platform {
class Engine;
}

namespace volley {

/// The pictures file is missing, cannot be read or is not valid; what() names the file (and the
/// field at fault).
class PicturesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The physics layers of the game scene and which reach which.
enum GameLayer : int {
    kBallLayer = 1,
    kBlockLayer = 2,
    kPickupLayer = 3,
    kWallLayer = 4,
    kCollectorLayer = 5,
    kLineLayer = 6,
};

/// Installs input, screen (at `width` × `height` pixels), UI, physics, tweens, sound, the
/// pictures authored in `assetsFolder`/pictures.json and, last so that they draw above the game,
/// the simulated advert networks set up by `adverts` (none when it is empty: the caller adds
/// networks of its own). Throws PicturesError when the pictures cannot be read.
void InstallGamePlatform(
    platform::Engine& engine, int width, int height, const std::filesystem::path& assetsFolder,
    const std::optional<platform::adnet::AdSimulation>& adverts = platform::adnet::AdSimulation{});

}  // namespace volley
