// The letterbox that fits a scene's frame into a window of another size, and the frame a new scene
// lays itself out for: a table of window sizes with the scale, the bars and where points go.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Letterbox.h"

namespace {

using platform::Letterbox;
using platform::Vec2;

constexpr float kTolerance = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

struct FitCase {
    std::string name;
    Vec2 frame;
    Vec2 output;
    float scale;
    Vec2 offset;
    /// A frame point (from its top-left) and where it lands in the output.
    Vec2 framePoint;
    Vec2 outputPoint;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, ScalesCentresAndMapsPointsBothWays) {
    const FitCase& c = GetParam();
    const Letterbox box = Letterbox::Fit(c.frame, c.output);
    EXPECT_NEAR(box.Scale(), c.scale, kTolerance);
    ExpectNear(box.Offset(), c.offset, "offset");
    ExpectNear(box.ToOutput(c.framePoint), c.outputPoint, "frame to output");
    ExpectNear(box.ToFrame(c.outputPoint), c.framePoint, "output to frame");
    // The whole frame is in the output: no column is cut off.
    const Vec2 far = box.ToOutput(box.Frame());
    EXPECT_GE(box.Offset().x, 0.0f);
    EXPECT_GE(box.Offset().y, 0.0f);
    EXPECT_LE(far.x, box.Output().x + kTolerance);
    EXPECT_LE(far.y, box.Output().y + kTolerance);
    // Centred: the bars on either side differ by at most the pixel lost to rounding.
    EXPECT_LE(box.Output().x - far.x - box.Offset().x, 1.0f + kTolerance);
    EXPECT_LE(box.Output().y - far.y - box.Offset().y, 1.0f + kTolerance);
    EXPECT_GE(box.Output().x - far.x - box.Offset().x, -kTolerance);
}

// The 540 x 960 frame of the default window, after the window changed under it.
INSTANTIATE_TEST_SUITE_P(
    WindowSizes, LetterboxFit,
    ::testing::Values(
        FitCase{"sameSize", {540, 960}, {540, 960}, 1.0f, {0, 0}, {100, 200}, {100, 200}},
        // A high-density display: twice the pixels, no bars.
        FitCase{"doubleDensity", {540, 960}, {1080, 1920}, 2.0f, {0, 0}, {270, 480}, {540, 960}},
        // Narrower: scaled down to the width, bars at the top and the bottom.
        FitCase{"narrower", {540, 960}, {405, 960}, 0.75f, {0, 120}, {540, 960}, {405, 840}},
        // Wider: full height, bars at the sides.
        FitCase{"wider", {540, 960}, {900, 960}, 1.0f, {180, 0}, {0, 0}, {180, 0}},
        // Fullscreen on a landscape display: scaled up, bars at the sides.
        FitCase{"fullscreen", {540, 960}, {1920, 1080}, 1.125f, {656, 0}, {540, 960}, {1263.5f, 1080}},
        // Odd spare pixels: the frame sits on a whole pixel, one pixel from the middle.
        FitCase{"oddBar", {100, 200}, {201, 200}, 1.0f, {50, 0}, {50, 100}, {100, 100}},
        // A minimised window reports no area; nothing divides by zero.
        FitCase{"minimised", {540, 960}, {0, 0}, 1.0f / 960.0f, {0, 0}, {0, 0}, {0, 0}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(LetterboxFit, APointInABarFallsOutsideTheFrame) {
    const Letterbox box = Letterbox::Fit({540, 960}, {900, 960});
    EXPECT_LT(box.ToFrame({100, 480}).x, 0.0f);
    EXPECT_GT(box.ToFrame({800, 480}).x, 540.0f);
}

struct FrameCase {
    std::string name;
    Vec2 output;
    Vec2 frame;
};

class LetterboxFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(LetterboxFrame, ANewSceneIsLaidOutInAPortraitShapeThatFits) {
    const FrameCase& c = GetParam();
    const Vec2 frame = Letterbox::FrameFor(c.output);
    ExpectNear(frame, c.frame, "frame");
    EXPECT_LE(frame.x, std::max(c.output.x, 1.0f));
    EXPECT_LE(frame.y, std::max(c.output.y, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxFrame,
                         ::testing::Values(FrameCase{"reference", {1080, 1920}, {1080, 1920}},
                                           FrameCase{"tallPhone", {1080, 2340}, {1080, 2340}},
                                           FrameCase{"inBetween", {500, 1000}, {500, 1000}},
                                           // Landscape: the widest portrait shape at full height.
                                           FrameCase{"landscape", {1920, 1080}, {607, 1080}},
                                           FrameCase{"square", {800, 800}, {450, 800}},
                                           // Taller than any phone: the tallest shape at full width.
                                           FrameCase{"veryTall", {400, 1200}, {400, 866}},
                                           // Fractions of a pixel are dropped, and no frame has no area.
                                           FrameCase{"fractional", {540.7f, 960.2f}, {540, 960}},
                                           FrameCase{"minimised", {0, 0}, {1, 1}}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

}  // namespace
