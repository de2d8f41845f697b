#pragma once
// Where a texture's texels show: the rectangle that holds every texel not fully transparent (the
// ink), and a rectangle inside it whose texels are all fully opaque (the solid part). A software
// rasteriser pays for every pixel a draw covers, blended or not: the empty margins of a shape or a
// line of text need not be drawn at all, and an opaque inside drawn as a plain fill skips the
// texture and the blend.

#include <array>
#include <cstdint>

namespace platform {

/// A rectangle of texels, from the texture's top-left corner.
struct TexelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(width) * height; }
    bool operator==(const TexelRect&) const = default;
};

struct TexelLayout {
    /// Every texel with alpha above 0 lies inside; empty when none has.
    TexelRect ink;
    /// Every texel inside has alpha 255; inside `ink`, empty when the ink has no opaque middle.
    TexelRect solid;

    /// The layout of a `width` × `height` texture whose alpha values are `alpha[row * rowStride +
    /// column * texelStride]`. The solid part is the band through the ink's middle row: the run of
    /// opaque texels about the middle column, extended up and down while every texel of it is
    /// opaque (for a rounded rectangle, the whole width between the corners).
    static TexelLayout Of(const std::uint8_t* alpha, int width, int height, int texelStride, int rowStride);

    /// The ink less the solid part, as up to four rectangles that do not overlap (the rows above and
    /// below the solid part across the ink's width, and the columns left and right of it beside
    /// it); the ink itself, and three empty ones, when there is no solid part.
    std::array<TexelRect, 4> Rim() const;
};

}  // namespace platform
