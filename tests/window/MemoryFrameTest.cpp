// The frame composed in memory: the identities its quick paths rest on, copies placed texel on
// pixel and cut by the clip, a shape's row spans giving what its texels give, and the areas left
// to the rasteriser joined where they meet. Whether the arithmetic is the rasteriser's own is
// checked against the rasteriser itself, in ComposeInMemoryWindowTest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/render/MemoryFrame.h"
#include "platform/render/RasterisedAreas.h"

namespace {

using platform::FramePixels;
using platform::MemoryFrame;
using platform::RasterisedAreas;
using platform::Rgba8;
using platform::TexelRect;
using platform::Texels;

/// A frame of its own pixels, `width` x `height`, with a pitch wider than its rows.
struct Frame {
    Frame(int w, int h) : width(w), height(h), words(static_cast<std::size_t>((w + 3) * h), 0xDEADBEEFu) {}
    FramePixels Pixels() { return {words.data(), (width + 3) * 4, width, height}; }
    std::uint32_t At(int x, int y) const { return words[static_cast<std::size_t>(y * (width + 3) + x)]; }
    int width;
    int height;
    std::vector<std::uint32_t> words;
};

TEST(MemoryFrame, TheQuickPathsIdentitiesHoldForEveryValue) {
    for (int x = 0; x < 256; ++x) {
        // A clear texel leaves the pixel, an opaque one writes its colour: no blend needed.
        EXPECT_EQ(MemoryFrame::Multiply(x, 255), x) << x;
        EXPECT_EQ(MemoryFrame::Multiply(x, 0), 0) << x;
        // White tinted is the tint; a tint of 255 leaves the texel.
        EXPECT_EQ(MemoryFrame::Tinted(255, x), x) << x;
        EXPECT_EQ(MemoryFrame::Tinted(x, 255), x) << x;
    }
    // A blend's two terms never add up past 255: the copy of four texels at once needs no clamp.
    int most = 0;
    for (int source = 0; source < 256; ++source)
        for (int below = 0; below < 256; ++below)
            for (int alpha = 0; alpha < 256; ++alpha)
                most = std::max(
                    most, MemoryFrame::Multiply(source, alpha) + MemoryFrame::Multiply(below, 255 - alpha));
    EXPECT_EQ(most, 255);
}

struct CopyCase {
    std::string name;
    TexelRect clip;
    int x;
    int y;
};

class MemoryFrameCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(MemoryFrameCopy, TexelsLandOnTheirPixelsInsideTheClipAndNowhereElse) {
    const CopyCase& c = GetParam();
    // Opaque texels, each its own colour: an untinted copy writes each as it is.
    constexpr int kSide = 4;
    std::vector<std::uint32_t> texels(kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i)
        texels[static_cast<std::size_t>(i)] = 0xFF000000u | (0x10101u * i);
    Frame frame(8, 6);
    MemoryFrame memory;
    memory.Begin(frame.Pixels());
    memory.Clear({1, 2, 3, 255});
    memory.SetClip(c.clip);
    memory.Copy({texels.data(), kSide, kSide, kSide}, {0, 0, kSide, kSide}, c.x, c.y, {255, 255, 255, 255});
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const int tx = x - c.x;
            const int ty = y - c.y;
            const bool inTexture = tx >= 0 && ty >= 0 && tx < kSide && ty < kSide;
            const bool inClip =
                x >= c.clip.x && y >= c.clip.y && x < c.clip.x + c.clip.width && y < c.clip.y + c.clip.height;
            const std::uint32_t expected =
                inTexture && inClip ? texels[static_cast<std::size_t>(ty * kSide + tx)] : 0xFF010203u;
            EXPECT_EQ(frame.At(x, y), expected) << c.name << " at " << x << ", " << y;
        }
    }
    // The rows' padding beyond the frame's width is never written.
    for (int y = 0; y < frame.height; ++y) EXPECT_EQ(frame.At(frame.width, y), 0xDEADBEEFu) << y;
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryFrameCopy,
                         ::testing::Values(CopyCase{"inside", {0, 0, 8, 6}, 2, 1},
                                           CopyCase{"past_the_top_left", {0, 0, 8, 6}, -2, -3},
                                           CopyCase{"past_the_bottom_right", {0, 0, 8, 6}, 6, 4},
                                           CopyCase{"cut_by_a_clip_inside", {3, 2, 2, 3}, 2, 1},
                                           CopyCase{"outside_the_clip", {0, 0, 2, 2}, 4, 3},
                                           CopyCase{"clip_beyond_the_frame", {-5, -5, 40, 40}, 5, 3}),
                         [](const auto& info) { return info.param.name; });

TEST(MemoryFrame, AShapesRowSpansGiveWhatItsTexelsGiveWhereverItIsCut) {
    // A disc of coverage with soft edges: ink, opaque runs and clear corners in every row.
    constexpr int kSide = 21;
    std::vector<std::uint32_t> texels(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x) - 10.0f;
            const float dy = static_cast<float>(y) - 10.0f;
            const float edge = 10.5f - std::sqrt(dx * dx + dy * dy);
            const int alpha = edge <= 0.0f ? 0 : edge >= 1.0f ? 255 : static_cast<int>(edge * 255.0f);
            texels[static_cast<std::size_t>(y * kSide + x)] =
                (static_cast<std::uint32_t>(alpha) << 24) | 0xFFFFFFu;
        }
    }
    Texels plain{texels.data(), kSide, kSide, kSide, true, nullptr};
    std::vector<platform::TexelRowSpan> rows;
    plain.FindRowSpans(rows);
    Texels spanned = plain;
    spanned.rows = rows.data();
    platform::Random rng(5);
    for (int trial = 0; trial < 40; ++trial) {
        const int x = static_cast<int>(rng.Range(-15.0f, 25.0f));
        const int y = static_cast<int>(rng.Range(-15.0f, 25.0f));
        const TexelRect part{trial % 3, trial % 5, kSide - trial % 3 - trial % 4, kSide - trial % 5};
        const Rgba8 tint{static_cast<std::uint8_t>(rng.Range(0.0f, 255.0f)), 90, 200,
                         static_cast<std::uint8_t>(trial % 4 == 0 ? 128 : 255)};
        Frame withSpans(24, 24);
        Frame withoutSpans(24, 24);
        for (Frame* frame : {&withSpans, &withoutSpans}) {
            MemoryFrame memory;
            memory.Begin(frame->Pixels());
            memory.Clear({40, 50, 60, 255});
            memory.SetClip({1, 2, 20, 21});
            memory.Copy(frame == &withSpans ? spanned : plain, part, x, y, tint);
        }
        ASSERT_EQ(withSpans.words, withoutSpans.words) << "trial " << trial << " at " << x << ", " << y;
    }
}

struct AreasCase {
    std::string name;
    std::vector<TexelRect> added;
    std::vector<TexelRect> parts;
};

class RasterisedAreasJoin : public ::testing::TestWithParam<AreasCase> {};

TEST_P(RasterisedAreasJoin, PartsThatMeetAreJoinedAndEveryPartStaysInTheFrame) {
    const AreasCase& c = GetParam();
    RasterisedAreas areas;
    areas.Clear({0, 0, 100, 100});
    for (const TexelRect& rect : c.added) areas.Add(rect);
    std::vector<TexelRect> parts(areas.begin(), areas.end());
    EXPECT_EQ(parts, c.parts) << c.name;
}

std::vector<TexelRect> Squares(int count) {
    std::vector<TexelRect> squares;
    for (int i = 0; i < count; ++i) squares.push_back({i * 10, 0, 5, 5});
    return squares;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterisedAreasJoin,
    ::testing::Values(
        AreasCase{"apart", {{0, 0, 5, 5}, {10, 0, 5, 5}}, {{0, 0, 5, 5}, {10, 0, 5, 5}}},
        AreasCase{"overlapping", {{0, 0, 5, 5}, {4, 4, 5, 5}}, {{0, 0, 9, 9}}},
        AreasCase{"touching_edges_stay_apart", {{0, 0, 5, 5}, {5, 0, 5, 5}}, {{0, 0, 5, 5}, {5, 0, 5, 5}}},
        // The third joins the first, and the join reaches the second.
        AreasCase{
            "a_join_that_grows_into_another", {{0, 0, 5, 5}, {8, 8, 4, 4}, {3, 3, 6, 6}}, {{0, 0, 12, 12}}},
        AreasCase{"cut_to_the_frame", {{-10, 95, 20, 20}}, {{0, 95, 10, 5}}},
        AreasCase{"outside_the_frame", {{100, 0, 5, 5}, {0, -6, 5, 5}}, {}},
        AreasCase{"more_than_the_most_kept_become_one", Squares(9), {{0, 0, 85, 5}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
