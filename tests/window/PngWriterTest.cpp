// Screenshots as PNG: the file reads back to the same pixels, and a wrong image is refused.

#include <gtest/gtest.h>

#include "platform/render/PngWriter.h"
#include "support/TempDir.h"
#include "window/PngReader.h"

namespace {

TEST(PngWriter, AFileReadsBackToTheSamePixels) {
    platform::Image image{5, 3, {}};
    // With i up to 14 every value fits a byte (17 * 14 = 238). The channels follow different
    // formulas, so swapped ones would show, and alpha stays below 255, so a reader or writer that
    // dropped it would fail.
    for (int i = 0; i < 5 * 3; ++i) {
        image.rgba.insert(image.rgba.end(),
                          {static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i * i), static_cast<std::uint8_t>(200 + i)});
    }
    testing_support::TempDir dir;
    ASSERT_TRUE(platform::PngWriter::Write(image, dir / "out.png"));
    std::string error;
    const platform::Image back = window_tests::ReadPng(dir / "out.png", &error);
    ASSERT_FALSE(back.Empty()) << error;
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST(PngWriter, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
    // 4 x 4 pixels of RGBA need 64 bytes, and 10 are given.
    EXPECT_THROW(platform::PngWriter::Encode(platform::Image{4, 4, std::vector<std::uint8_t>(10)}),
                 std::runtime_error);
    EXPECT_THROW(platform::PngWriter::Encode(platform::Image{}), std::runtime_error);
}

TEST(PngWriter, AnUnwritablePathIsReportedNotThrown) {
    testing_support::TempDir dir;
    platform::Image image{1, 1, {1, 2, 3, 255}};
    // The parent folders are not created here, so the file cannot be opened; Write answers false
    // where Encode above throws.
    EXPECT_FALSE(platform::PngWriter::Write(image, dir / "no" / "such" / "folder.png"));
}

}  // namespace
