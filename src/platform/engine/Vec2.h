#pragma once
// A 2D vector of floats: positions, directions and sizes in world units or screen pixels.

#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    /// The unit vector in this direction, or (0, 0) for a vector too short to have one.
    Vec2 Normalized() const {
        float len = Length();
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
    /// Component-wise product (scales).
    constexpr Vec2 Scaled(Vec2 s) const { return {x * s.x, y * s.y}; }
    /// This vector turned anticlockwise by `degrees`.
    Vec2 Rotated(float degrees) const {
        float r = degrees * 3.14159265358979f / 180.0f;
        float c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

/// The unsigned angle in degrees between two vectors, 0 to 180; 0 when either is (0, 0).
inline float UnsignedAngle(Vec2 a, Vec2 b) {
    float denom = a.Length() * b.Length();
    if (denom < 1e-15f) return 0.0f;
    float c = a.Dot(b) / denom;
    c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
    return std::acos(c) * 180.0f / 3.14159265358979f;
}

}  // namespace platform
