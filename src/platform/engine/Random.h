#pragma once
// The run's one seeded random generator. Draws are uniform; integer draws include the lower bound
// and exclude the upper one. The same seed gives the same draws on every machine (the maths are
// ours, not the standard library's distributions). The engine owns the run's generator
// (`Engine::RandomNumbers()`), as it owns the clock: there is no global one.

#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    std::uint64_t NextBits();

private:
    std::uint64_t state_[4];
};

}  // namespace platform
