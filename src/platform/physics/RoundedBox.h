#pragma once
// Private to the physics sources: the one shape the ball solver sweeps against. Every static or
// kinematic shape a ball can meet is a box (possibly of zero width or height) turned to any angle,
// with its corners rounded by a radius: a box has radius 0, a segment is a box of zero height and a
// circle a box of zero size. A ball of radius r against a shape of radius R is then its centre
// against the same box rounded by R + r, in double precision so that exact answers stay exact.

#include <cmath>
#include <optional>

namespace platform {

/// A 2D vector of doubles, for the solver's arithmetic.
struct Vec2d {
    double x = 0.0;
    double y = 0.0;

    Vec2d operator+(Vec2d o) const { return {x + o.x, y + o.y}; }
    Vec2d operator-(Vec2d o) const { return {x - o.x, y - o.y}; }
    Vec2d operator*(double s) const { return {x * s, y * s}; }
    double Dot(Vec2d o) const { return x * o.x + y * o.y; }
    double Length() const { return std::sqrt(x * x + y * y); }
};

/// The nearest place of a shape's surface as seen from a point.
struct SurfaceGap {
    /// Distance from the point to the rounded shape: negative inside it.
    double gap;
    /// Unit normal of the surface, pointing out of the shape towards the point.
    Vec2d normal;
};

struct RoundedBox {
    Vec2d center;
    /// The box's own x axis in the world (unit length).
    Vec2d axis{1.0, 0.0};
    /// Half width and half height along `axis` and across it, 0 or more.
    Vec2d half;
    /// The rounding of the corners (a circle's radius), 0 or more.
    double radius = 0.0;

    /// How far `point` is from this shape grown by `extra` (a ball's radius), and which way is out.
    SurfaceGap GapFrom(Vec2d point, double extra) const;
    /// The first fraction t in [0, 1] at which `from` + t `move`, starting outside this shape grown by
    /// `extra`, touches it, with the outward normal there; nothing when it does not within the move.
    std::optional<std::pair<double, Vec2d>> FirstTouch(Vec2d from, Vec2d move, double extra) const;

private:
    Vec2d ToLocal(Vec2d point) const;
    Vec2d ToWorldDirection(Vec2d local) const;
};

}  // namespace platform
