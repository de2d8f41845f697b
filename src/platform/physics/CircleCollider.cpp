/*
 * Describes the circle by offset and unscaled radius; a new radius is stored before the live shape
 * follows it.
 */
#include "platform/physics/CircleCollider.h"

namespace platform {

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderShape CircleCollider::LocalShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = Offset();
    shape.radius = radius_;
    return shape;
}

}  // namespace platform
