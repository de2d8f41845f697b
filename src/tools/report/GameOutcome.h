#pragma once
// What one game of the report came to, read from the state report the game's binary writes at
// its end (--state-out).

#include <nlohmann/json_fwd.hpp>

namespace volley_tools {

struct GameOutcome {
    /// The level was finished (its field clear after its last line).
    bool finished = false;
    /// The game ended at the dead line.
    bool lost = false;
    /// Stars of a finished level, 1 to 3; 0 otherwise.
    int stars = 0;
    /// Game seconds from the level timer's start to the finish or the game over.
    double playTime = 0.0;
    /// Lines spawned by the end, and the level's lines (-1 for the endless mode).
    int linesSpawned = 0;
    int levelLines = 0;
    int turns = 0;
    int score = 0;

    /// The outcome that `state` describes. Throws std::runtime_error naming a key that is missing
    /// or of the wrong type (a binary older than the report).
    static GameOutcome FromState(const nlohmann::json& state);
};

}  // namespace volley_tools
