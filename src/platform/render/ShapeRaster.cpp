#include "platform/render/ShapeRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/engine/Vec2.h"

namespace platform {
namespace {

// Signed distances in pixels from a point to a shape's edge: negative inside. Every shape sits
// centred on the origin with half extents `half`, y up.

float Box(Vec2 p, Vec2 half) {
    const float dx = std::fabs(p.x) - half.x;
    const float dy = std::fabs(p.y) - half.y;
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f);
}

float RoundedBox(Vec2 p, Vec2 half, float radius) {
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return Box(p, {half.x - r, half.y - r}) - r;
}

/// Exact for a circle; for an ellipse a scaled circle, close enough for a one-pixel edge.
float Ellipse(Vec2 p, Vec2 half) {
    const float small = std::min(half.x, half.y);
    if (small <= 0.0f) return 1.0f;
    const float length = std::hypot(p.x / half.x, p.y / half.y);
    return (length - 1.0f) * small;
}

/// Distance to the line through a and b, positive on its right (outside of an anticlockwise
/// polygon).
float EdgeSide(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 along = (b - a).Normalized();
    const Vec2 rel = p - a;
    return rel.x * along.y - rel.y * along.x;
}

/// An upward triangle: apex at the top middle, base along the bottom, as a convex polygon.
float Triangle(Vec2 p, Vec2 low, Vec2 high) {
    const Vec2 apex{(low.x + high.x) * 0.5f, high.y};
    const Vec2 left{low.x, low.y};
    const Vec2 right{high.x, low.y};
    return std::max({EdgeSide(p, left, right), EdgeSide(p, right, apex), EdgeSide(p, apex, left)});
}

/// The segment from a to b drawn `width` wide with round ends.
float Stroke(Vec2 p, Vec2 a, Vec2 b, float width) {
    const Vec2 ab = b - a;
    const Vec2 ap = p - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    const float t =
        lengthSquared > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    const Vec2 nearest = a + ab * t;
    return std::hypot(p.x - nearest.x, p.y - nearest.y) - width * 0.5f;
}

/// An arc of radius `radius` about `centre`, opening to the right by `spread` radians either side,
/// drawn `width` wide with round ends.
float Arc(Vec2 p, Vec2 centre, float radius, float spread, float width) {
    const Vec2 q = p - centre;
    if (std::fabs(std::atan2(q.y, q.x)) <= spread) {
        return std::fabs(std::hypot(q.x, q.y) - radius) - width * 0.5f;
    }
    const Vec2 end{radius * std::cos(spread), std::copysign(radius * std::sin(spread), q.y)};
    return std::hypot(q.x - end.x, q.y - end.y) - width * 0.5f;
}

// The speaker icons are laid out on a square of half side 1, scaled to the largest square in the
// rectangle so that a stretched button keeps the icon's proportions. Everything moves left by
// kSpeakerShift, which centres the speaker with its waves.
constexpr float kSpeakerShift = 0.05f;

/// The loudspeaker's magnet and cone, facing right.
float SpeakerBody(Vec2 u) {
    // The magnet reaches into the cone, so the join shows no seam of half-covered pixels.
    const float magnet = Box(u - Vec2{-0.6f - kSpeakerShift, 0.0f}, {0.24f, 0.28f});
    const Vec2 a{-0.42f - kSpeakerShift, -0.28f};
    const Vec2 b{0.08f - kSpeakerShift, -0.72f};
    const Vec2 c{0.08f - kSpeakerShift, 0.72f};
    const Vec2 d{-0.42f - kSpeakerShift, 0.28f};
    const float cone = std::max({EdgeSide(u, a, b), EdgeSide(u, b, c), EdgeSide(u, c, d), EdgeSide(u, d, a)});
    return std::min(magnet, cone);
}

float Speaker(Vec2 p, Vec2 half, bool muted) {
    const float scale = std::min(half.x, half.y);
    if (scale <= 0.0f) return 1.0f;
    const Vec2 u{p.x / scale, p.y / scale};
    float d = SpeakerBody(u);
    const Vec2 mouth{0.08f - kSpeakerShift, 0.0f};
    if (muted) {
        const Vec2 centre{0.55f, 0.0f};
        const float arm = 0.26f;
        d = std::min({d, Stroke(u, centre + Vec2{-arm, -arm}, centre + Vec2{arm, arm}, 0.14f),
                      Stroke(u, centre + Vec2{-arm, arm}, centre + Vec2{arm, -arm}, 0.14f)});
    } else {
        d = std::min({d, Arc(u, mouth, 0.38f, 0.8f, 0.13f), Arc(u, mouth, 0.7f, 0.85f, 0.13f)});
    }
    return d * scale;
}

/// The exact signed distance to a closed polygon (any shape, no self-crossing): the nearest edge
/// gives the distance, the crossing count of a ray to the right gives the side.
template <size_t N>
float Polygon(Vec2 p, const std::array<Vec2, N>& corners) {
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vec2 a = corners[j];
        const Vec2 b = corners[i];
        nearest = std::min(nearest, Stroke(p, a, b, 0.0f));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

/// A five-pointed star, one point up, filling the largest centred square; the inner corners sit at
/// 0.4 of the outer radius, the proportion of a drawn star.
float Star(Vec2 p, Vec2 half, float outline) {
    const float radius = std::min(half.x, half.y);
    if (radius <= 0.0f) return 1.0f;
    std::array<Vec2, 10> corners{};
    for (size_t i = 0; i < corners.size(); ++i) {
        const float angle = 1.5707964f + static_cast<float>(i) * 0.62831855f;
        const float r = (i % 2 == 0 ? 1.0f : 0.4f) * radius;
        // Lowered a little so the star's points, not its box, sit centred.
        corners[i] = {r * std::cos(angle), r * std::sin(angle) - radius * 0.05f};
    }
    const float d = Polygon(p, corners);
    if (outline <= 0.0f) return d;
    return std::fabs(d + outline * 0.5f) - outline * 0.5f;
}

/// Two round lenses side by side, each filling half the width (or the height, if smaller), joined
/// by a bridge a little above their middle.
float Glasses(Vec2 p, Vec2 half, float band) {
    const float radius = std::min(half.x * 0.5f, half.y);
    if (radius <= 0.0f) return 1.0f;
    const float width = band > 0.0f ? band : radius * 0.2f;
    const Vec2 left{-half.x + radius, 0.0f};
    const Vec2 right{half.x - radius, 0.0f};
    const auto lens = [&](Vec2 centre) {
        return std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - (radius - width * 0.5f)) - width * 0.5f;
    };
    const float lift = radius * 0.25f;
    const float bridge =
        Stroke(p, {left.x + radius - width * 0.5f, lift}, {right.x - radius + width * 0.5f, lift}, width);
    return std::min({lens(left), lens(right), bridge});
}

/// Two triangles whose points meet in the middle, and a round knot over the meeting.
float Bow(Vec2 p, Vec2 half) {
    const float small = std::min(half.x, half.y);
    if (small <= 0.0f) return 1.0f;
    const Vec2 mirrored{std::fabs(p.x), p.y};
    const std::array<Vec2, 3> wing{Vec2{0.0f, 0.0f}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}};
    const float knot = std::hypot(p.x, p.y) - small * 0.32f;
    return std::min(Polygon(mirrored, wing), knot);
}

/// The lower half of an ellipse as tall as the rectangle, hanging from the cheeks: a notch at the top
/// for the lips, a moustache over an opening for the mouth.
float Beard(Vec2 p, Vec2 half) {
    if (half.x <= 0.0f || half.y <= 0.0f) return 1.0f;
    const float mass = std::max(Ellipse(p - Vec2{0.0f, half.y}, {half.x, half.y * 2.0f}), p.y - half.y);
    const float notch = Ellipse(p - Vec2{0.0f, half.y}, {half.x * 0.5f, half.y * 0.4f});
    const float moustache = Ellipse(p - Vec2{0.0f, half.y * 0.62f}, {half.x * 0.62f, half.y * 0.16f});
    const float mouth = Ellipse(p - Vec2{0.0f, half.y * 0.3f}, {half.x * 0.26f, half.y * 0.14f});
    return std::max(std::min(std::max(mass, -notch), moustache), -mouth);
}

/// A staff from the bottom to a knob at the top, a little wider than the staff.
float Stick(Vec2 p, Vec2 half, float thickness) {
    if (half.x <= 0.0f || half.y <= 0.0f) return 1.0f;
    const float width = thickness > 0.0f ? std::min(thickness, half.x * 2.0f) : half.x * 0.4f;
    const float knobRadius = std::min({half.x, half.y, width * 1.1f});
    const Vec2 knob{0.0f, half.y - knobRadius};
    const float staff = Stroke(p, {0.0f, -half.y + width * 0.5f}, knob, width);
    return std::min(staff, std::hypot(p.x - knob.x, p.y - knob.y) - knobRadius);
}

float Distance(PictureShape shape, Vec2 p, Vec2 half, const ShapeMeasures& m) {
    switch (shape) {
        case PictureShape::Rectangle:
            return Box(p, half);
        case PictureShape::RoundedRectangle:
            return RoundedBox(p, half, m.cornerRadius);
        case PictureShape::Circle:
            return Ellipse(p, half);
        case PictureShape::Ring: {
            const float band = std::max(m.thickness, 0.0f);
            return std::fabs(Ellipse(p, half) + band * 0.5f) - band * 0.5f;
        }
        case PictureShape::Triangle:
            return Triangle(p, -half, half);
        case PictureShape::Arrow: {
            const float head = std::clamp(m.headLength, 0.0f, half.y * 2.0f);
            const float shaftTop = half.y - head;
            const float shaftHalfHeight = (shaftTop + half.y) * 0.5f;
            const Vec2 shaftCentre{0.0f, shaftTop - shaftHalfHeight};
            const float shaft = Box(p - shaftCentre, {m.thickness * 0.5f, shaftHalfHeight});
            const float tip = Triangle(p, {-half.x, shaftTop}, half);
            return std::min(shaft, tip);
        }
        case PictureShape::Line:
            return Box(p, {half.x, std::min(m.thickness * 0.5f, half.y)});
        case PictureShape::Speaker:
            return Speaker(p, half, false);
        case PictureShape::SpeakerMuted:
            return Speaker(p, half, true);
        case PictureShape::Star:
            return Star(p, half, m.thickness);
        case PictureShape::Glasses:
            return Glasses(p, half, m.thickness);
        case PictureShape::Bow:
            return Bow(p, half);
        case PictureShape::Beard:
            return Beard(p, half);
        case PictureShape::Stick:
            return Stick(p, half, m.thickness);
    }
    return 1.0f;
}

}  // namespace

ShapeMeasures ShapeMeasures::Of(const Picture& picture, float pixelsPerUnit) {
    return {picture.cornerRadius * pixelsPerUnit, picture.thickness * pixelsPerUnit,
            picture.headLength * pixelsPerUnit, picture.inset * pixelsPerUnit};
}

std::vector<std::uint8_t> ShapeRaster::Coverage(PictureShape shape, int width, int height,
                                                const ShapeMeasures& measures) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const Vec2 half{std::max(width * 0.5f - measures.inset, 0.0f),
                    std::max(height * 0.5f - measures.inset, 0.0f)};
    std::vector<std::uint8_t> coverage(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        // Pixel centres, measured from the rectangle's centre with y up.
        const float y = height * 0.5f - (static_cast<float>(row) + 0.5f);
        for (int column = 0; column < width; ++column) {
            const float x = (static_cast<float>(column) + 0.5f) - width * 0.5f;
            const float d = Distance(shape, {x, y}, half, measures);
            const float c = std::clamp(0.5f - d, 0.0f, 1.0f);
            coverage[static_cast<size_t>(row) * width + column] =
                static_cast<std::uint8_t>(std::lround(c * 255.0f));
        }
    }
    return coverage;
}

}  // namespace platform
