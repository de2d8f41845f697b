#pragma once
// The --state-out report: the game as it stands, one JSON object, for scripts and tests.

#include <string>

namespace platform {
class Engine;
}

namespace volley {

class ConfigAssets;
class GameView;

/// {"scene", "mode", "level", "score", "bestScore", "gems", "balls", "gameOver", "lines"}; the
/// field's lines newest first, each line's objects in the grid's order.
std::string StateReport(platform::Engine& engine, const GameView& view, ConfigAssets& assets);

}  // namespace volley
