#pragma once
// An axis-aligned rectangle by its lower-left and upper-right corners: sprite bounds in world units,
// UI rectangles in screen pixels.

#include <algorithm>

#include "platform/engine/Vec2.h"

namespace platform {

struct Rect {
    Vec2 min;
    Vec2 max;

    /// The rectangle spanned by two opposite corners given in any order.
    static Rect FromCorners(Vec2 a, Vec2 b) {
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    static Rect FromCenter(Vec2 center, Vec2 size) {
        return FromCorners(center - size * 0.5f, center + size * 0.5f);
    }

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    /// Lower and left edges belong to the rectangle, upper and right ones do not, so that
    /// rectangles that share an edge never both hold a point on it.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    /// The smallest rectangle holding this one and `p`.
    Rect Including(Vec2 p) const {
        return {{std::min(min.x, p.x), std::min(min.y, p.y)}, {std::max(max.x, p.x), std::max(max.y, p.y)}};
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform
