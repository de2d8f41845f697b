/*
 * Paints a chart of the levels into an RGBA image: a bar for each level's finish rate and a line
 * with dots for its mean stars. Paint lays things down from back to front, since a later shape
 * covers an earlier one: background, plot, scales, bars with the line, dots, legend. The two
 * figures share one vertical mapping from a share of 0 to 1, the rate divided by 100 and the stars
 * by 3. Canvas does the drawing, and its shapes and letters all end in Blend, which clips at the
 * image's edge.
 */
#include "tools/report/CurvePainter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>

namespace volley_tools {
namespace {

// A colour without alpha; how much of it is laid down is passed to Blend separately.
struct Rgb {
    std::uint8_t r, g, b;
};

// The field's night blue behind everything, a lighter slate for the plot, the block tiers' colours
// for the two figures.
constexpr Rgb kBackground{28, 33, 56};
constexpr Rgb kPlot{40, 47, 76};
constexpr Rgb kGrid{66, 75, 112};
constexpr Rgb kText{226, 230, 240};
constexpr Rgb kMuted{150, 158, 185};
// Each figure's colour is also that of its scale, which tells the reader which side to read it on:
// bars on the left, stars on the right.
constexpr Rgb kBar{79, 176, 230};
constexpr Rgb kStars{255, 196, 61};

// The margins around the plot, in pixels. The sides hold the scales' numbers. In the top 96 the
// caption ends at 64 and the legend runs from 72 to 86. In the bottom 70 the level numbers take 10
// to 24 below the plot and the word "level" 44 to 58. A change to one of these, or to a text's
// scale, has to keep those rows apart.
constexpr int kLeft = 90;
constexpr int kRight = 90;
constexpr int kTop = 96;
constexpr int kBottom = 70;

/// A 5 × 7 pixel font: capitals, digits and the few signs the picture writes.
const std::map<char, std::array<const char*, 7>>& Glyphs() {
    // Built once, on the first call. Text reads 7 rows of 5 characters without checking, so a new
    // glyph needs exactly that: a row left out would be a null pointer, and a short one would be
    // read past its end.
    static const std::map<char, std::array<const char*, 7>> glyphs = {
        {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
        {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
        {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
        {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
        {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
        {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
        {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
        {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
        {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
        {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
        {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
        {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
        {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
        {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
        {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
        {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
        {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
        {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
        {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
        {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
        {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
        {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
        {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
        {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
        {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
        {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
        {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
        {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
        {'/', {"     ", "    #", "   # ", "  #  ", " #   ", "#    ", "     "}},
        {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
        {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
        {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
        {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
        {'=', {"     ", "     ", "#####", "     ", "#####", "     ", "     "}},
    };
    return glyphs;
}

// The image being drawn, with pixel (0, 0) at the top left and y growing downwards. Shapes may
// reach over the edge, since Blend drops what falls outside.
class Canvas {
public:
    // All bytes start at 255, an opaque white, until something is drawn over it.
    Canvas(int width, int height)
        : image_{width, height, std::vector<std::uint8_t>(width * height * 4, 255)} {}

    // Moves the pixels out, so this is the last call on a canvas: Blend would still see the old
    // width and height but no pixels behind them.
    platform::Image Take() { return std::move(image_); }

    /// Lays `color` over the pixel with `alpha` (0 to 1) of it.
    void Blend(int x, int y, Rgb color, float alpha) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || alpha <= 0.0f) return;
        // Line and Disc pass their distance to the edge unclamped, well over 1 in the middle of a
        // shape. Without the limit the weight of the old colour would turn negative and the sum
        // could leave the range of a byte.
        alpha = std::min(alpha, 1.0f);
        std::uint8_t* pixel = image_.rgba.data() + (static_cast<std::size_t>(y) * image_.width + x) * 4;
        const std::uint8_t channels[3] = {color.r, color.g, color.b};
        for (int c = 0; c < 3; ++c)
            pixel[c] =
                static_cast<std::uint8_t>(std::lround(channels[c] * alpha + pixel[c] * (1.0f - alpha)));
        pixel[3] = 255;
    }

    // The right and bottom ends are left out: y to y + 1 is a single row, and rectangles that
    // share an edge do not overlap. Ends in the wrong order draw nothing.
    void Fill(int x0, int y0, int x1, int y1, Rgb color) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) Blend(x, y, color, 1.0f);
        }
    }

    /// A line `width` pixels thick from (ax, ay) to (bx, by), its edge smoothed over a pixel.
    void Line(float ax, float ay, float bx, float by, float width, Rgb color) {
        // The box of pixels that the line can touch, widened by its full width to leave room for
        // the smooth edge.
        const int x0 = static_cast<int>(std::floor(std::min(ax, bx) - width));
        const int x1 = static_cast<int>(std::ceil(std::max(ax, bx) + width));
        const int y0 = static_cast<int>(std::floor(std::min(ay, by) - width));
        const int y1 = static_cast<int>(std::ceil(std::max(ay, by) + width));
        const float dx = bx - ax;
        const float dy = by - ay;
        // Two equal ends would divide by zero below; with this floor t comes out as 0 and the line
        // becomes a round dot.
        const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Measured from the pixel's centre, relative to the start of the line.
                const float px = static_cast<float>(x) + 0.5f - ax;
                const float py = static_cast<float>(y) + 0.5f - ay;
                // How far along the line the nearest point lies. The clamp holds it between the
                // ends, which also rounds them off.
                const float t = std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f);
                const float distance = std::hypot(px - t * dx, py - t * dy);
                Blend(x, y, color, width / 2.0f + 0.5f - distance);
            }
        }
    }

    void Disc(float cx, float cy, float radius, Rgb color) {
        for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y) {
            for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
                const float distance =
                    std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                // The same edge as Line's: a radius of 4.5 is solid to 4, half there at 4.5 and
                // gone at 5.
                Blend(x, y, color, radius + 0.5f - distance);
            }
        }
    }

    // A character takes 5 columns and a gap of 1, and the gap after the last is taken off: "100%"
    // at scale 2 is 4 * 12 - 2 = 46 pixels.
    static int TextWidth(const std::string& text, int scale) {
        return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
    }

    enum class Align { Left, Centre, Right };

    /// `text` in capitals with its top at `y`, each font pixel `scale` pixels wide.
    void Text(int x, int y, const std::string& text, int scale, Rgb color, Align align = Align::Left) {
        const int width = TextWidth(text, scale);
        if (align == Align::Centre) x -= width / 2;
        if (align == Align::Right) x -= width;
        for (char each : text) {
            // toupper is undefined for a negative value other than EOF, which a plain char can
            // hold, hence the cast to unsigned char.
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(each)));
            const auto glyph = Glyphs().find(c);
            // A character without a glyph, the space among them, draws nothing but still moves on
            // by one cell, so the text keeps the width TextWidth gave. Cells are counted in bytes:
            // a character of two bytes leaves two blanks.
            if (glyph != Glyphs().end()) {
                for (int row = 0; row < 7; ++row) {
                    for (int column = 0; column < 5; ++column) {
                        if (glyph->second[row][column] == '#')
                            Fill(x + column * scale, y + row * scale, x + (column + 1) * scale,
                                 y + (row + 1) * scale, color);
                    }
                }
            }
            x += 6 * scale;
        }
    }

private:
    platform::Image image_;
};

}  // namespace

platform::Image CurvePainter::Paint(const std::vector<LevelRow>& rows, const std::string& caption) {
    Canvas canvas(kWidth, kHeight);
    canvas.Fill(0, 0, kWidth, kHeight, kBackground);
    const int x0 = kLeft;
    const int x1 = kWidth - kRight;
    const int y0 = kTop;
    const int y1 = kHeight - kBottom;
    canvas.Fill(x0, y0, x1, y1, kPlot);
    canvas.Text(kWidth / 2, 18, "Finish rate and mean stars per level", 3, kText, Canvas::Align::Centre);
    canvas.Text(kWidth / 2, 50, caption, 2, kMuted, Canvas::Align::Centre);

    // The left scale, in percent, with its grid; the right one, in stars.
    auto yOfShare = [&](double share) { return static_cast<float>(y1 - (y1 - y0) * share); };
    // A share of 0 lies on the plot's bottom edge and 1 on its top, as y grows downwards. The
    // numbers start 7 above their line because text at scale 2 is 14 high.
    for (int percent = 0; percent <= 100; percent += 20) {
        const int y = static_cast<int>(std::lround(yOfShare(percent / 100.0)));
        canvas.Fill(x0, y, x1, y + 1, kGrid);
        canvas.Text(x0 - 10, y - 7, std::to_string(percent) + "%", 2, kBar, Canvas::Align::Right);
    }
    // Stars fall on thirds, one star level with 33.3 percent, so they do not meet the grid; their
    // ticks stand outside the plot instead of crossing it.
    for (int stars = 0; stars <= 3; ++stars) {
        const int y = static_cast<int>(std::lround(yOfShare(stars / 3.0)));
        canvas.Fill(x1, y, x1 + 6, y + 1, kStars);
        canvas.Text(x1 + 12, y - 7, std::to_string(stars), 2, kStars);
    }

    // Points into `rows`, in the order given, without the endless game's row, which has no place
    // on an axis of levels.
    std::vector<const LevelRow*> levels;
    for (const LevelRow& row : rows) {
        if (row.level != PlannedGame::kEndless) levels.push_back(&row);
    }
    // The width each level gets. With no levels it stays 0 instead of dividing by zero, and the
    // loops below draw nothing.
    const float slot =
        levels.empty() ? 0.0f : static_cast<float>(x1 - x0) / static_cast<float>(levels.size());
    // A number of two digits is 22 pixels wide, so it fits a slot of 24. From 12 on, every second
    // level has that room; narrower slots number every fifth.
    const int labelEvery = slot >= 24.0f ? 1 : slot >= 12.0f ? 2 : 5;
    float lastX = 0.0f;
    float lastY = 0.0f;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelRow& row = *levels[i];
        const float centre = static_cast<float>(x0) + slot * (static_cast<float>(i) + 0.5f);
        // The bar fills 64 percent of its slot, and never less than about 2 pixels, so that it can
        // be seen with many levels.
        const float half = std::max(slot * 0.32f, 1.0f);
        const float top = yOfShare(row.FinishRate() / 100.0);
        canvas.Fill(static_cast<int>(std::lround(centre - half)), static_cast<int>(std::lround(top)),
                    static_cast<int>(std::lround(centre + half)), y1, kBar);
        // Tests the level's number, not its index, so the labels stay on multiples of 2 or 5 when
        // the rows skip a level.
        if (row.level % labelEvery == 0 || labelEvery == 1)
            canvas.Text(static_cast<int>(centre), y1 + 10, std::to_string(row.level), 2, kText,
                        Canvas::Align::Centre);
        const float starsY = yOfShare(row.meanStars / 3.0);
        // Joins this level to the one before, after both their bars, so the line lies over them.
        // The first level has nothing to join to.
        if (i > 0) canvas.Line(lastX, lastY, centre, starsY, 3.0f, kStars);
        lastX = centre;
        lastY = starsY;
    }
    // The dots get a pass of their own, over all bars and lines. Drawn in the loop above, a dot
    // would be cut into by the next bar once slots are narrower than about 7 pixels.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const float centre = static_cast<float>(x0) + slot * (static_cast<float>(i) + 0.5f);
        canvas.Disc(centre, yOfShare(levels[i]->meanStars / 3.0), 4.5f, kStars);
    }
    canvas.Text(kWidth / 2, kHeight - 26, "level", 2, kText, Canvas::Align::Centre);
    // The legend, between the caption and the plot, where no bar reaches.
    const int legendY = kTop - 24;
    canvas.Fill(x0, legendY, x0 + 20, legendY + 14, kBar);
    canvas.Text(x0 + 28, legendY, "finished games (left scale)", 2, kText);
    // The first legend text is 27 characters, 322 pixels from x0 + 28, so it ends at x0 + 350,
    // clear of this start. A longer text would need a larger offset.
    const float starsLegend = static_cast<float>(x0 + 420);
    // Half of the 14 pixel text height, so that line and dot run through the middle of the words.
    canvas.Line(starsLegend, legendY + 7.0f, starsLegend + 24.0f, legendY + 7.0f, 3.0f, kStars);
    canvas.Disc(starsLegend + 12.0f, legendY + 7.0f, 4.5f, kStars);
    canvas.Text(static_cast<int>(starsLegend) + 32, legendY, "mean stars per game (right scale)", 2, kText);
    return canvas.Take();
}

}  // namespace volley_tools
