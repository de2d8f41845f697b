#pragma once
// A segment collider, solid from both sides: a thin line such as a trigger line across the field.

#include "platform/physics/Collider.h"

namespace platform {

class SegmentCollider : public ComponentOf<SegmentCollider, Collider> {
public:
    /// End points in object space (the offset moves both; the object's scale scales them).
    SegmentCollider(Vec2 a = {-0.5f, 0.0f}, Vec2 b = {0.5f, 0.0f}) : a_(a), b_(b) {}

    Vec2 PointA() const { return a_; }
    Vec2 PointB() const { return b_; }
    void SetPoints(Vec2 a, Vec2 b);

    ColliderShape LocalShape() const override;

private:
    Vec2 a_;
    Vec2 b_;
};

}  // namespace platform
