#pragma once
// The --state-out report: the game as it stands, one JSON object, for scripts and tests.

#include <string>

namespace platform {
class Engine;
}

namespace volley {

class ConfigAssets;
class GameView;

/// {"scene", "mode", "level", "score", "bestScore", "gems", "balls", "gameOver", "lines", "frames",
/// "turns", "gameSpeed", "stars", "panel", "blockHits"}; the field's lines newest first, each line's
/// objects in the grid's order. "stars" are those stored for the level once it is finished (else
/// 0); "panel" names the HUD's open panel or popup, or is null; "blockHits" counts the hits on
/// blocks in this scene.
std::string StateReport(platform::Engine& engine, const GameView& view, ConfigAssets& assets);

}  // namespace volley
