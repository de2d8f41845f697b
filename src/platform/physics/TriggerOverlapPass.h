#pragma once
// Private to the physics sources: trigger entries between bodies of which neither is dynamic. The
// world makes no contact for such a pair, yet the game moves blocks and pickups (static or
// kinematic) into static trigger lines. Each pass finds every trigger on a non-dynamic body that
// overlaps another non-dynamic collider its layer reaches, and reports the pairs whose overlap
// began since the last pass. A collider that leaves the world and comes back starts afresh.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

class b2Fixture;
class b2World;

namespace platform {

class ContactBuffer;

class TriggerOverlapPass {
public:
    /// `triggers`: every trigger shape in the world.
    void Run(const b2World& world, const std::vector<b2Fixture*>& triggers, ContactBuffer& out);

private:
    struct Pair {
        std::uint64_t low;
        std::uint64_t high;
        auto operator<=>(const Pair&) const = default;
    };

    void Check(const b2Fixture& trigger, const b2Fixture& other, ContactBuffer& out);

    // Sorted, and kept with their room from pass to pass: a step allocates nothing.
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<b2Fixture*> found_;
};

}  // namespace platform
