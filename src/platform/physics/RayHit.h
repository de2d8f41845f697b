#pragma once
// The first solid collider that a ray cast met.

#include "platform/engine/Vec2.h"

namespace platform {

class Collider;

struct RayHit {
    /// The collider that was hit; valid until its object is destroyed.
    Collider* collider = nullptr;
    /// World point where the ray entered it.
    Vec2 point;
    /// Unit surface normal at `point`, facing the ray's start.
    Vec2 normal;
    /// Where along the ray the hit lies: 0 at its start, 1 at its end.
    float fraction = 0.0f;
};

}  // namespace platform
