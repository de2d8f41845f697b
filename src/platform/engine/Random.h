#pragma once
// The run's one seeded random generator. Draws are uniform; integer draws include the lower bound
// and exclude the upper one. The same seed gives the same draws on every machine (the maths are
// ours, not the standard library's distributions). The engine owns the run's generator
// (`Engine::RandomNumbers()`), as it owns the clock: there is no global one.

#include <array>
#include <cstddef>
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
    /// The generator's whole state: restoring it makes the draws that followed it come again (a
    /// replay starts its game from the state the recorded game started from).
    using State = std::array<std::uint64_t, 4>;
    State GetState() const { return {state_[0], state_[1], state_[2], state_[3]}; }
    void SetState(const State& state) {
        for (std::size_t i = 0; i < state.size(); ++i) state_[i] = state[i];
    }

private:
    std::uint64_t state_[4];
};

}  // namespace platform
