#pragma once
// What a screenshot of the game scene should show, worked out from the authored data: the colour
// of a block of a given value and where the columns and lines of the field fall on the screen.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/engine/Color.h"
#include "platform/render/Image.h"

namespace window_tests {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// The colour of the authored picture for a block of `point` (the block tier's picture).
Rgb BlockColour(std::int32_t point);
/// The camera's background colour as 8-bit channels.
Rgb Background();

/// The pixel column of the middle of field column `column` on a screen `width` pixels wide.
int ColumnCentre(int column, int width);
/// The pixel row (from the top) of world height `y` on a screen `height` pixels high.
int RowOf(float y, int height);

Rgb PixelAt(const platform::Image& image, int x, int y);
/// Every channel within `tolerance`.
bool Near(Rgb a, Rgb b, int tolerance);
/// Pixels in the box whose channels are all at least `level`.
int BrightPixels(const platform::Image& image, int left, int top, int right, int bottom, int level);
/// The share of the image's pixels that differ from `colour` by more than `tolerance`.
double ShareNotOf(const platform::Image& image, Rgb colour, int tolerance);

}  // namespace window_tests
