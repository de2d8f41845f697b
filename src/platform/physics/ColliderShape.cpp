/*
 * Takes a shape from object space to world bounds: Scaled applies the object's scale, then Bounds
 * turns and moves the result without scaling it again.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float AtLeastMin(float size) {
    // The sign goes first, so a mirrored axis keeps its size: half width 0.5 at scale -2 gives 1,
    // not the minimum.
    return std::max(std::fabs(size), ColliderShape::kMinSize);
}

Aabb BoxAround(Vec2 point) {
    return {point, point};
}

}  // namespace

ColliderShape ColliderShape::Scaled(Vec2 scale) const {
    ColliderShape s = *this;
    s.center = center.Scaled(scale);
    s.radius = AtLeastMin(radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    s.halfSize = {AtLeastMin(halfSize.x * scale.x), AtLeastMin(halfSize.y * scale.y)};
    s.a = a.Scaled(scale);
    s.b = b.Scaled(scale);
    // Too short a segment loses its own direction and runs along x from its first end.
    if ((s.b - s.a).Length() < kMinSize) s.b = s.a + Vec2{kMinSize, 0.0f};
    return s;
}

Aabb ColliderShape::Bounds(Vec2 position, float degrees) const {
    auto toWorld = [&](Vec2 local) { return position + local.Rotated(degrees); };
    switch (kind) {
        case Kind::Circle: {
            Vec2 c = toWorld(center);
            return {c - Vec2{radius, radius}, c + Vec2{radius, radius}};
        }
        case Kind::Box: {
            // Once turned, any corner may be outermost, so all four are included.
            Aabb box = BoxAround(toWorld(center + halfSize));
            box = box.Including(toWorld(center + Vec2{-halfSize.x, halfSize.y}));
            box = box.Including(toWorld(center - halfSize));
            return box.Including(toWorld(center + Vec2{halfSize.x, -halfSize.y}));
        }
        case Kind::Segment:
            return BoxAround(toWorld(a)).Including(toWorld(b));
    }
    return BoxAround(position);
}

}  // namespace platform
