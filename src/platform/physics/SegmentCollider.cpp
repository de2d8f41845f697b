/*
 * Turns two end points and the collider's offset into a segment shape in object space.
 */
#include "platform/physics/SegmentCollider.h"

namespace platform {

void SegmentCollider::SetPoints(Vec2 a, Vec2 b) {
    a_ = a;
    b_ = b;
    ShapeChanged();
}

ColliderShape SegmentCollider::LocalShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Segment;
    // Ends (0, 0) and (2, 0) give (1, 0), plus the offset.
    shape.center = Offset() + (a_ + b_) * 0.5f;
    shape.a = Offset() + a_;
    shape.b = Offset() + b_;
    return shape;
}

}  // namespace platform
