// Where a shape's texels show: the ink holds every texel that is not empty and no empty border,
// the solid part only opaque texels, and the rim with the solid part covers the ink once.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/ShapeRaster.h"
#include "platform/render/TexelLayout.h"

namespace {

using platform::PictureShape;
using platform::ShapeMeasures;
using platform::ShapeRaster;
using platform::TexelLayout;
using platform::TexelRect;

struct Case {
    const char* name;
    PictureShape shape;
    int width;
    int height;
    ShapeMeasures measures;
    /// The least share of the ink that the solid part takes.
    double solidShare;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as Case; a failing case is then reported by its name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The right and bottom edges are exclusive: x = 1 with width 1 holds only column 1. A rectangle of
// zero width or height holds nothing, so an empty solid part adds nothing to the count of covers
// below.
bool Inside(const TexelRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

class Layout : public ::testing::TestWithParam<Case> {};

// Rasters the shape and checks its layout in two passes: the first goes over the whole texture for
// the ink's borders and the solid part's opacity, the second over the ink alone to count how many
// parts cover each texel.
TEST_P(Layout, TheInkIsTightTheSolidPartOpaqueAndTheRimCoversTheRestOnce) {
    const Case& c = GetParam();
    const std::vector<std::uint8_t> coverage = ShapeRaster::Coverage(c.shape, c.width, c.height, c.measures);
    // Coverage is one byte per texel in unpadded rows, hence a step of 1 and a stride equal to the
    // width.
    const TexelLayout layout = TexelLayout::Of(coverage.data(), c.width, c.height, 1, c.width);
    ASSERT_FALSE(layout.ink.Empty());
    // Each flag needs a texel that shows on that outermost row or column of the ink. If the ink
    // could shrink by one row at the top, top would stay false.
    bool top = false, bottom = false, left = false, right = false;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const int alpha = coverage[static_cast<size_t>(y * c.width + x)];
            if (alpha == 0) continue;
            ASSERT_TRUE(Inside(layout.ink, x, y)) << "a texel that shows is left out at " << x << "," << y;
            top = top || y == layout.ink.y;
            bottom = bottom || y == layout.ink.y + layout.ink.height - 1;
            left = left || x == layout.ink.x;
            right = right || x == layout.ink.x + layout.ink.width - 1;
            if (Inside(layout.solid, x, y)) {
                ASSERT_EQ(alpha, 255) << "drawn unblended at " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(top && bottom && left && right) << "the ink keeps an empty border";
    for (int y = layout.ink.y; y < layout.ink.y + layout.ink.height; ++y) {
        for (int x = layout.ink.x; x < layout.ink.x + layout.ink.width; ++x) {
            // The sum must be exactly 1: 0 is a gap in the picture, and 2 is an overlap that would
            // blend a translucent texel twice.
            int covered = Inside(layout.solid, x, y) ? 1 : 0;
            for (const TexelRect& part : layout.Rim()) covered += Inside(part, x, y) ? 1 : 0;
            ASSERT_EQ(covered, 1) << "drawn " << covered << " times at " << x << "," << y;
        }
    }
    // For ink filling the Panel's 600 by 120, a share of 0.4 asks for 28800 of 72000 texels. A
    // share of 0.0 demands nothing, even of an empty solid part.
    EXPECT_GE(static_cast<double>(layout.solid.Area()),
              c.solidShare * static_cast<double>(layout.ink.Area()));
}

// The case name becomes part of the test's name, so it must be unique and without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Shapes, Layout,
                         ::testing::Values(
                             // A block at 1080 pixels wide: 154 pixels, corners of 23, an inset of 6.7.
                             Case{
                                 "Block", PictureShape::RoundedRectangle, 154, 154, {23.0f, 0, 0, 6.7f}, 0.6},
                             Case{"Panel", PictureShape::RoundedRectangle, 600, 120, {32.0f, 0, 0, 0}, 0.4},
                             Case{"Rectangle", PictureShape::Rectangle, 30, 12, {}, 1.0},
                             Case{"Ball", PictureShape::Circle, 33, 33, {}, 0.0},
                             Case{"RingHasNoSolidMiddle", PictureShape::Ring, 88, 88, {0, 13, 0, 0}, 0.0},
                             Case{"Arrow", PictureShape::Arrow, 46, 269, {0, 11.5f, 54, 0}, 0.0},
                             Case{"LineInATallBox", PictureShape::Line, 200, 9, {0, 3, 0, 0}, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TexelLayout, AnEmptyTextureHasNoInkAndNothingToDraw) {
    const std::vector<std::uint8_t> empty(12 * 5, 0);
    const TexelLayout layout = TexelLayout::Of(empty.data(), 12, 5, 1, 12);
    EXPECT_TRUE(layout.ink.Empty());
    EXPECT_TRUE(layout.solid.Empty());
    for (const TexelRect& part : layout.Rim()) EXPECT_TRUE(part.Empty());
}

TEST(TexelLayout, ReadsTheAlphaOfFourByteTexelsInPaddedRows) {
    // Two rows of three texels, four bytes each and alpha in the last, rows 16 bytes apart: only
    // the middle texel of the second row shows.
    std::vector<std::uint8_t> pixels(2 * 16, 0xFF);
    // Colour and padding bytes stay 0xFF, so reading any byte but alpha would make the ink too
    // large.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) pixels[static_cast<size_t>(row * 16 + column * 4 + 3)] = 0;
    // Byte 23 is row 1, column 1, alpha. The call below starts at byte 3 and reaches it as 3 + 16
    // + 4.
    pixels[16 + 4 + 3] = 200;
    const TexelLayout layout = TexelLayout::Of(pixels.data() + 3, 3, 2, 4, 16);
    EXPECT_EQ(layout.ink, (TexelRect{1, 1, 1, 1}));
    EXPECT_TRUE(layout.solid.Empty()) << "a texel of alpha 200 is not opaque";
}

}  // namespace
