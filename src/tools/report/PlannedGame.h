#pragma once
// One game of a level report: which level (or the endless mode) and which seed.

#include <cstdint>
#include <string>

namespace volley_tools {

struct PlannedGame {
    /// The level number, counted from 1; kEndless for the endless mode.
    int level = 1;
    std::uint64_t seed = 1;

    static constexpr int kEndless = 0;

    bool Endless() const { return level == kEndless; }
    /// "level 3, seed 7" or "endless, seed 7", for messages.
    std::string Describe() const {
        return (Endless() ? std::string("endless") : "level " + std::to_string(level)) + ", seed " +
               std::to_string(seed);
    }
};

}  // namespace volley_tools
