#pragma once
// Draws a picture's shape into a grid of pixels as coverage (how much of each pixel the shape
// covers), with one pixel of smooth edge, so that every backend draws the same anti-aliased shapes.
// The backend turns the coverage into a white texture and tints it with the drawn colour.

#include <cstdint>
#include <vector>

#include "platform/render/Picture.h"

namespace platform {

/// A shape's measures in pixels, for one drawn size.
struct ShapeMeasures {
    float cornerRadius = 0.0f;
    float thickness = 0.0f;
    float headLength = 0.0f;
    float inset = 0.0f;

    /// The picture's measures (world units) at `pixelsPerUnit`.
    static ShapeMeasures Of(const Picture& picture, float pixelsPerUnit);
    constexpr bool operator==(const ShapeMeasures&) const = default;
};

class ShapeRaster {
public:
    /// The coverage of `shape` filling a `width` × `height` pixel rectangle (each at least 1): one
    /// byte per pixel, rows from the top, 0 outside, 255 inside.
    static std::vector<std::uint8_t> Coverage(PictureShape shape, int width, int height,
                                              const ShapeMeasures& measures);
};

}  // namespace platform
