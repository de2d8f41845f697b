#include "platform/physics/RoundedBox.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {
namespace {

double Sign(double v) {
    return v < 0.0 ? -1.0 : 1.0;
}

/// Entry and exit fractions of the line `from` + t `move` through the slab |x| <= reach along one
/// axis; an empty range when it runs beside the slab.
std::pair<double, double> SlabRange(double from, double move, double reach) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    if (move == 0.0) {
        if (std::fabs(from) > reach) return {kInf, -kInf};
        return {-kInf, kInf};
    }
    const double a = (-reach - from) / move;
    const double b = (reach - from) / move;
    return {std::min(a, b), std::max(a, b)};
}

/// The first fraction in [0, 1] at which `from` + t `move` reaches distance `r` from `corner`.
std::optional<double> CircleEntry(Vec2d from, Vec2d move, Vec2d corner, double r) {
    const Vec2d rel = from - corner;
    const double a = move.Dot(move);
    const double b = rel.Dot(move);
    const double c = rel.Dot(rel) - r * r;
    if (a == 0.0 || b >= 0.0) return std::nullopt;  // not closing in
    const double disc = b * b - a * c;
    if (disc < 0.0) return std::nullopt;
    // The root with the smaller magnitude of cancellation: c / (-b + sqrt(disc)) = (-b - sqrt) / a.
    const double t = c / (-b + std::sqrt(disc));
    if (t < 0.0 || t > 1.0) return std::nullopt;
    return t;
}

}  // namespace

Vec2d RoundedBox::ToLocal(Vec2d point) const {
    const Vec2d d = point - center;
    return {d.Dot(axis), d.x * -axis.y + d.y * axis.x};
}

Vec2d RoundedBox::ToWorldDirection(Vec2d local) const {
    return {local.x * axis.x - local.y * axis.y, local.x * axis.y + local.y * axis.x};
}

SurfaceGap RoundedBox::GapFrom(Vec2d point, double extra) const {
    const Vec2d l = ToLocal(point);
    const Vec2d nearest{std::clamp(l.x, -half.x, half.x), std::clamp(l.y, -half.y, half.y)};
    const Vec2d diff = l - nearest;
    const double distance = diff.Length();
    const double reach = radius + extra;
    if (distance > 0.0) return {distance - reach, ToWorldDirection(diff * (1.0 / distance))};
    // Inside the box itself: out through the nearest face.
    const double outX = half.x - std::fabs(l.x);
    const double outY = half.y - std::fabs(l.y);
    if (outX < outY) return {-outX - reach, ToWorldDirection({Sign(l.x), 0.0})};
    return {-outY - reach, ToWorldDirection({0.0, Sign(l.y)})};
}

std::optional<std::pair<double, Vec2d>> RoundedBox::FirstTouch(Vec2d from, Vec2d move, double extra) const {
    const Vec2d l = ToLocal(from);
    const Vec2d m{move.Dot(axis), move.x * -axis.y + move.y * axis.x};
    const double reach = radius + extra;
    // The box grown by `reach` with square corners holds the rounded one; inside it, outside the
    // box's own width and height, only the corner's circle is solid.
    const auto [x0, x1] = SlabRange(l.x, m.x, half.x + reach);
    const auto [y0, y1] = SlabRange(l.y, m.y, half.y + reach);
    const double enter = std::max(x0, y0);
    const double leave = std::min(x1, y1);
    if (enter > leave || enter > 1.0 || leave < 0.0) return std::nullopt;
    const double t = std::max(enter, 0.0);
    const Vec2d at = l + m * t;
    if (std::fabs(at.x) > half.x && std::fabs(at.y) > half.y) {
        // A ray that misses this corner's circle leaves the grown box before reaching a face.
        const Vec2d corner{Sign(at.x) * half.x, Sign(at.y) * half.y};
        const auto hit = CircleEntry(l, m, corner, reach);
        if (!hit) return std::nullopt;
        const Vec2d n = (l + m * *hit - corner) * (1.0 / reach);
        return std::make_pair(*hit, ToWorldDirection(n));
    }
    if (enter < 0.0) return std::nullopt;  // started inside: the caller's overlap test handles it
    const Vec2d n = x0 > y0 ? Vec2d{-Sign(m.x), 0.0} : Vec2d{0.0, -Sign(m.y)};
    return std::make_pair(enter, ToWorldDirection(n));
}

}  // namespace platform
