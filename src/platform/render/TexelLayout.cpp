/*
 * Trims fully transparent rows and columns off a texture to get the ink, then grows an opaque
 * rectangle outwards from the ink's middle. The second scan stays within the bounds the first one
 * found, so it runs after it and only on ink that is not empty. Rim then cuts what lies between
 * the two rectangles into strips.
 */
#include "platform/render/TexelLayout.h"

namespace platform {
namespace {

/// Reads the alpha of one texel.
struct AlphaGrid {
    const std::uint8_t* alpha;
    int texelStride;
    int rowStride;

    std::uint8_t At(int column, int row) const {
        // Both products are widened before multiplying, so the offset into a large texture does
        // not overflow an int.
        return alpha[static_cast<long long>(row) * rowStride + static_cast<long long>(column) * texelStride];
    }
    bool RowEmpty(int row, int width) const {
        for (int column = 0; column < width; ++column)
            if (At(column, row) != 0) return false;
        return true;
    }
    bool ColumnEmpty(int column, int top, int bottom) const {
        for (int row = top; row < bottom; ++row)
            if (At(column, row) != 0) return false;
        return true;
    }
    bool RunOpaque(int row, int left, int right) const {
        for (int column = left; column < right; ++column)
            if (At(column, row) != 255) return false;
        return true;
    }
};

TexelRect InkOf(const AlphaGrid& grid, int width, int height) {
    int top = 0;
    while (top < height && grid.RowEmpty(top, width)) ++top;
    // Past this check some row holds a visible texel, which is what stops the three loops below;
    // they have no bounds test of their own.
    if (top == height) return {};
    int bottom = height;
    while (grid.RowEmpty(bottom - 1, width)) --bottom;
    int left = 0;
    while (grid.ColumnEmpty(left, top, bottom)) ++left;
    int right = width;
    while (grid.ColumnEmpty(right - 1, top, bottom)) --right;
    return {left, top, right - left, bottom - top};
}

TexelRect SolidBand(const AlphaGrid& grid, const TexelRect& ink) {
    const int middleRow = ink.y + ink.height / 2;
    const int middleColumn = ink.x + ink.width / 2;
    // Growth starts from this single texel, so a ring with a transparent centre gets no solid
    // part, however opaque its band is.
    if (grid.At(middleColumn, middleRow) != 255) return {};
    int left = middleColumn;
    while (left > ink.x && grid.At(left - 1, middleRow) == 255) --left;
    int right = middleColumn + 1;
    while (right < ink.x + ink.width && grid.At(right, middleRow) == 255) ++right;
    // The middle row has fixed the width by now; a row joins only if it is opaque across that
    // whole run. The result is therefore not necessarily the largest opaque rectangle in the ink.
    int top = middleRow;
    while (top > ink.y && grid.RunOpaque(top - 1, left, right)) --top;
    int bottom = middleRow + 1;
    while (bottom < ink.y + ink.height && grid.RunOpaque(bottom, left, right)) ++bottom;
    return {left, top, right - left, bottom - top};
}

}  // namespace

TexelLayout TexelLayout::Of(const std::uint8_t* alpha, int width, int height, int texelStride,
                            int rowStride) {
    TexelLayout layout;
    if (width <= 0 || height <= 0) return layout;
    const AlphaGrid grid{alpha, texelStride, rowStride};
    layout.ink = InkOf(grid, width, height);
    if (!layout.ink.Empty()) layout.solid = SolidBand(grid, layout.ink);
    return layout;
}

std::array<TexelRect, 4> TexelLayout::Rim() const {
    if (solid.Empty()) return {ink, TexelRect{}, TexelRect{}, TexelRect{}};
    const int inkRight = ink.x + ink.width;
    const int inkBottom = ink.y + ink.height;
    const int solidRight = solid.x + solid.width;
    const int solidBottom = solid.y + solid.height;
    // Ink {0, 0, 10, 8} around solid {2, 3, 6, 2} gives 10 x 3 above, 10 x 3 below, and 2 x 2 on
    // each side: 68 texels, which with the solid 12 make up the ink's 80. A side where the solid
    // part touches the ink's edge yields an empty strip.
    return {TexelRect{ink.x, ink.y, ink.width, solid.y - ink.y},
            TexelRect{ink.x, solidBottom, ink.width, inkBottom - solidBottom},
            TexelRect{ink.x, solid.y, solid.x - ink.x, solid.height},
            TexelRect{solidRight, solid.y, inkRight - solidRight, solid.height}};
}

}  // namespace platform
