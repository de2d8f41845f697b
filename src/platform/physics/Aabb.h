#pragma once
// An axis-aligned box in world units: the bounds of a collider, the area of a query.

#include <algorithm>

#include "platform/engine/Vec2.h"

namespace platform {

struct Aabb {
    Vec2 min;
    Vec2 max;

    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    /// True when `point` lies inside or on the edge.
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    /// True when the two boxes share at least an edge.
    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
    /// The smallest box holding this one and `point`.
    Aabb Including(Vec2 point) const {
        return {{std::min(min.x, point.x), std::min(min.y, point.y)},
                {std::max(max.x, point.x), std::max(max.y, point.y)}};
    }
};

}  // namespace platform
