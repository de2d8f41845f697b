#pragma once
// Registers the game's scenes with the engine.

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace volley {

struct GameServices;

/// Registers every authored scene; `services` must outlive the engine's use of the scenes.
void RegisterGameScenes(platform::Engine& engine, GameServices& services);

/// The names of the scenes that RegisterGameScenes registers, in registration order.
std::vector<std::string> GameSceneNames();

/// The scene a run starts with when none is asked for: the main menu, or the game itself when the
/// mode was chosen before the start (as the menus would have chosen it).
const char* FirstSceneName(bool modeGiven);

}  // namespace volley
