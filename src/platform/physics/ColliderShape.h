#pragma once
// The geometry of a collider in our own terms, so that the world can build its shapes from it and
// bounds can be worked out without asking the physics library.

#include "platform/engine/Vec2.h"
#include "platform/physics/Aabb.h"

namespace platform {

/// A circle, a box aligned with its object's axes, or a segment; coordinates in object space.
struct ColliderShape {
    enum class Kind { Circle, Box, Segment };

    /// Shapes thinner than this (world units) are widened to it, so the solver never meets a
    /// degenerate shape.
    static constexpr float kMinSize = 0.005f;

    Kind kind = Kind::Circle;
    /// Centre of a circle or a box.
    Vec2 center;
    /// Radius of a circle.
    float radius = 0.0f;
    /// Half width and half height of a box.
    Vec2 halfSize;
    /// End points of a segment.
    Vec2 a;
    Vec2 b;

    /// This shape under the object's world scale (a circle takes the larger factor), with sizes
    /// below kMinSize widened to it.
    ColliderShape Scaled(Vec2 scale) const;
    /// World bounds of this (already scaled) shape on a body at `position`, turned by `degrees`.
    Aabb Bounds(Vec2 position, float degrees) const;
};

}  // namespace platform
