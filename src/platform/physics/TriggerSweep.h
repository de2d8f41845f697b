#pragma once
// Private to the physics sources: the swept trigger check. Triggers get no continuous collision,
// so a fast bullet can be on one side of a thin trigger before a step and on the other side after
// it. For every circle shape of a bullet, the path of the step (from its place before the step,
// through the places where it struck something, to its place after it), widened by the circle's
// radius, is tested against the triggers that its layer reaches. A trigger that the path crosses
// but that the circle overlaps neither before nor after the step (those overlaps the world reports
// itself) is entered.

#include <vector>

class b2Fixture;
class b2World;
struct b2Vec2;

namespace platform {

class BodyRecord;
class ContactBuffer;

class TriggerSweep {
public:
    /// Checks the paths of `bullets` (which began their path before the step) and ends them.
    void Run(const b2World& world, const std::vector<BodyRecord*>& bullets, ContactBuffer& out);

private:
    void SweepCircle(const b2World& world, const BodyRecord& bullet, b2Fixture& circle, ContactBuffer& out);
    /// True when the circle of `radius` moved along `path_` touches `trigger`.
    bool PathTouches(float radius, const b2Fixture& trigger) const;

    // Reused from step to step.
    std::vector<b2Vec2> path_;
    std::vector<b2Fixture*> found_;
};

}  // namespace platform
