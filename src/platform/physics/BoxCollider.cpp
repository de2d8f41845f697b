/*
 * Describes the box by centre and half extents, so a size of 4 by 2 gives 2 by 1.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::LocalShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = Offset();
    shape.halfSize = size_ * 0.5f;
    return shape;
}

}  // namespace platform
