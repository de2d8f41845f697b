// The shapes' coverage: inside, outside and the smooth edge, for every shape the pictures use.

#include <gtest/gtest.h>

#include "platform/render/ShapeRaster.h"

namespace {

using platform::PictureShape;
using platform::ShapeMeasures;
using platform::ShapeRaster;

// One pixel of one shape, with y counted in rows from the top. The measures are listed as corner
// radius, thickness, head length and inset, so {8, 0, 0, 3} is a radius of 8 with an inset of 3.
struct Probe {
    const char* name;
    PictureShape shape;
    int width;
    int height;
    ShapeMeasures measures;
    int x;
    int y;
    /// 255 fully covered, 0 empty.
    int expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Probe.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Probe& probe, std::ostream* out) {
    *out << probe.name;
}

class ShapeCoverage : public ::testing::TestWithParam<Probe> {};

// The comparison is exact, so a probe belongs well inside or well outside its shape; on a smooth
// edge the value would depend on the rounding.
TEST_P(ShapeCoverage, PixelIsCoveredAsTheShapeSays) {
    const Probe& p = GetParam();
    const auto coverage = ShapeRaster::Coverage(p.shape, p.width, p.height, p.measures);
    // Has to stop the test on a mismatch, because the index below is worked out from the probe's
    // size and not from the vector's.
    ASSERT_EQ(coverage.size(), static_cast<size_t>(p.width * p.height));
    // Rows follow one another from the top: pixel 0, 20 of a raster 40 wide is at 20 x 40 + 0 =
    // 800.
    EXPECT_EQ(coverage[static_cast<size_t>(p.y * p.width + p.x)], p.expected);
}

// Distances run from pixel centres. RoundedCornerIsCut: 0.5, 0.5 is about 10.6 from the corner's
// centre at 8, 8, beyond the radius of 8. RingBand: column 2 is 20 - 2.5 = 17.5 from the centre,
// between the inner radius 20 - 6 = 14 and the outer 20. ArrowShaft: a thickness of 4 in a width
// of 20 covers columns 8 to 11, so 10 is in and 2 is out, while row 19 is the last of the head's
// 20. LineMiddle: a thickness of 3 in 9 rows covers rows 3 to 5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeCoverage,
    ::testing::Values(
        Probe{"RectangleCorner", PictureShape::Rectangle, 10, 10, {}, 0, 0, 255},
        Probe{"RoundedCornerIsCut", PictureShape::RoundedRectangle, 40, 40, {8, 0, 0, 0}, 0, 0, 0},
        Probe{"RoundedEdgeMiddle", PictureShape::RoundedRectangle, 40, 40, {8, 0, 0, 0}, 0, 20, 255},
        Probe{"InsetLeavesTheBorderEmpty", PictureShape::RoundedRectangle, 40, 40, {8, 0, 0, 3}, 1, 20, 0},
        Probe{"InsetKeepsTheInside", PictureShape::RoundedRectangle, 40, 40, {8, 0, 0, 3}, 4, 20, 255},
        Probe{"CircleCentre", PictureShape::Circle, 20, 20, {}, 10, 10, 255},
        Probe{"CircleCorner", PictureShape::Circle, 20, 20, {}, 0, 0, 0},
        Probe{"RingHole", PictureShape::Ring, 40, 40, {0, 6, 0, 0}, 20, 20, 0},
        Probe{"RingBand", PictureShape::Ring, 40, 40, {0, 6, 0, 0}, 2, 20, 255},
        Probe{"TriangleApexSideIsEmpty", PictureShape::Triangle, 20, 20, {}, 1, 1, 0},
        Probe{"TriangleBase", PictureShape::Triangle, 20, 20, {}, 1, 19, 255},
        Probe{"ArrowShaft", PictureShape::Arrow, 20, 100, {0, 4, 20, 0}, 10, 90, 255},
        Probe{"ArrowBesideTheShaft", PictureShape::Arrow, 20, 100, {0, 4, 20, 0}, 2, 90, 0},
        Probe{"ArrowHeadIsFullWidth", PictureShape::Arrow, 20, 100, {0, 4, 20, 0}, 1, 19, 255},
        Probe{"LineMiddle", PictureShape::Line, 50, 9, {0, 3, 0, 0}, 0, 4, 255},
        Probe{"LineAboveItsThickness", PictureShape::Line, 50, 9, {0, 3, 0, 0}, 25, 0, 0},
        // The speaker icons on 100 x 100 pixels: column c is at (c + 0.5 - 50) / 50 of the half side.
        Probe{"SpeakerCone", PictureShape::Speaker, 100, 100, {}, 40, 50, 255},
        Probe{"SpeakerGapBeforeTheWaves", PictureShape::Speaker, 100, 100, {}, 60, 50, 0},
        Probe{"SpeakerOuterWave", PictureShape::Speaker, 100, 100, {}, 86, 50, 255},
        Probe{"SpeakerNoCross", PictureShape::Speaker, 100, 100, {}, 77, 50, 0},
        Probe{"SpeakerStaysSquareInAWideRectangle", PictureShape::Speaker, 200, 100, {}, 30, 50, 0},
        Probe{"MutedCone", PictureShape::SpeakerMuted, 100, 100, {}, 40, 50, 255},
        Probe{"MutedCrossCentre", PictureShape::SpeakerMuted, 100, 100, {}, 77, 50, 255},
        Probe{"MutedNoOuterWave", PictureShape::SpeakerMuted, 100, 100, {}, 86, 50, 0},
        // The star on 100 x 100 pixels: outer radius 50, inner corners at 20.
        Probe{"StarCentre", PictureShape::Star, 100, 100, {}, 50, 50, 255},
        Probe{"StarTopPoint", PictureShape::Star, 100, 100, {}, 50, 10, 255},
        Probe{"StarNotchBetweenTwoPoints", PictureShape::Star, 100, 100, {}, 73, 17, 0},
        Probe{"StarCornerOfItsSquare", PictureShape::Star, 100, 100, {}, 0, 0, 0},
        Probe{"StarOutlineHasAHole", PictureShape::Star, 100, 100, {0, 8, 0, 0}, 50, 50, 0},
        Probe{"StarOutlineKeepsThePoints", PictureShape::Star, 100, 100, {0, 8, 0, 0}, 50, 10, 255},
        // Glasses on 100 x 40 pixels: lenses of radius 20 centred 30 either side, a bridge 5 up.
        Probe{"GlassesLensRim", PictureShape::Glasses, 100, 40, {0, 4, 0, 0}, 2, 20, 255},
        Probe{"GlassesLensIsOpen", PictureShape::Glasses, 100, 40, {0, 4, 0, 0}, 20, 20, 0},
        Probe{"GlassesBridge", PictureShape::Glasses, 100, 40, {0, 4, 0, 0}, 50, 15, 255},
        Probe{"GlassesNothingUnderTheBridge", PictureShape::Glasses, 100, 40, {0, 4, 0, 0}, 50, 30, 0},
        Probe{"BowKnot", PictureShape::Bow, 100, 60, {}, 50, 30, 255},
        Probe{"BowWingReachesTheSide", PictureShape::Bow, 100, 60, {}, 1, 5, 255},
        Probe{"BowPinchedAboveTheKnot", PictureShape::Bow, 100, 60, {}, 50, 2, 0},
        Probe{"BeardChin", PictureShape::Beard, 100, 60, {}, 50, 55, 255},
        Probe{"BeardMouthIsOpen", PictureShape::Beard, 100, 60, {}, 50, 21, 0},
        Probe{"BeardMoustacheOverTheMouth", PictureShape::Beard, 100, 60, {}, 50, 11, 255},
        Probe{"BeardNotchForTheLips", PictureShape::Beard, 100, 60, {}, 50, 1, 0},
        Probe{"BeardHangsFromTheCheeks", PictureShape::Beard, 100, 60, {}, 5, 2, 255},
        Probe{"BeardRoundedBelow", PictureShape::Beard, 100, 60, {}, 1, 58, 0},
        Probe{"StickKnob", PictureShape::Stick, 40, 200, {0, 8, 0, 0}, 20, 20, 255},
        Probe{"StickStaff", PictureShape::Stick, 40, 200, {0, 8, 0, 0}, 20, 150, 255},
        Probe{"StickThinBesideTheStaff", PictureShape::Stick, 40, 200, {0, 8, 0, 0}, 5, 150, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the pixels strictly between empty and full, which are those of a smoothed edge; each
// comparison adds 0 or 1.
int PartlyCovered(const std::vector<std::uint8_t>& coverage) {
    int count = 0;
    for (std::uint8_t c : coverage) count += c > 0 && c < 255;
    return count;
}

// The two checks hold each other in place: hard edges everywhere would fail the circle, and
// softening every border would fail the rectangle. The circle's limit of 60 is a little under half
// its edge length, which leaves room for pixels that happen to be fully covered or empty.
TEST(ShapeRaster, CurvedEdgesAreSmoothAndStraightOnesCrisp) {
    // Most of a circle's edge pixels are partly covered (its edge is about 128 pixels long)...
    EXPECT_GT(PartlyCovered(ShapeRaster::Coverage(PictureShape::Circle, 41, 41, {})), 60);
    // ...while a rectangle of whole pixels has none.
    EXPECT_EQ(PartlyCovered(ShapeRaster::Coverage(PictureShape::Rectangle, 41, 17, {})), 0);
}

// Each measure is the picture's value times the pixels per unit, as in 0.1 x 100 = 10. The four
// values differ, so a measure taken from the wrong field shows. The comparison allows for float
// rounding, since 0.1f and the others are not exact.
TEST(ShapeMeasures, FollowThePixelsPerUnit) {
    platform::Picture picture;
    picture.cornerRadius = 0.1f;
    picture.thickness = 0.05f;
    picture.headLength = 0.2f;
    picture.inset = 0.02f;
    const ShapeMeasures m = ShapeMeasures::Of(picture, 100.0f);
    EXPECT_FLOAT_EQ(m.cornerRadius, 10.0f);
    EXPECT_FLOAT_EQ(m.thickness, 5.0f);
    EXPECT_FLOAT_EQ(m.headLength, 20.0f);
    EXPECT_FLOAT_EQ(m.inset, 2.0f);
}

}  // namespace
