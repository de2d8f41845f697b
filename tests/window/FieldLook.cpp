/*
 * Turns authored game data and layout constants into the colours and pixel positions that
 * screenshots are checked against, and compares or counts pixels. Float colours and drawn pixels
 * both become an Rgb of whole channels, which Near compares; ShareNotOf builds on PixelAt and
 * Near. No state is kept between calls.
 */
#include "window/FieldLook.h"

#include <cmath>
#include <cstdlib>

#include "persistence/ConfigAssets.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureLibrary.h"
#include "scenes/MainGameScene.h"
#include "support/GameRun.h"

namespace window_tests {
namespace {

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128; values outside 0 to 1 are not
// clamped.
int Channel(float value) {
    return static_cast<int>(std::lround(value * 255.0f));
}

Rgb FromColor(const platform::Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b)};
}

}  // namespace

Rgb BlockColour(std::int32_t point) {
    const std::filesystem::path assets = VOLLEY_ASSETS_DIR;
    volley::ConfigAssets config(assets / "config");
    const auto& tiers = config.GetBlockSpriteList().list;
    // The last tier stands for values above every tier's point, so the list must hold at least one
    // entry.
    std::string sprite = tiers.back().sprite;
    for (const auto& tier : tiers) {
        // The first match in list order wins: with tiers at 10 and 20, a block of 12 takes the
        // second.
        if (tier.point >= point) {
            sprite = tier.sprite;
            break;
        }
    }
    platform::Engine engine;
    auto& pictures = platform::PictureLibrary::Install(engine);
    pictures.LoadJson(testing_support::ReadFile(assets / "pictures.json"), "pictures.json");
    const platform::Picture* picture = pictures.Find(sprite);
    // A missing picture gives a colour at least 1000 away from any 8-bit channel, so no small
    // tolerance matches it by accident.
    return picture ? FromColor(picture->color) : Rgb{-1000, -1000, -1000};
}

Rgb Background() {
    return FromColor(platform::Camera{}.backgroundColor);
}

int ColumnCentre(int column, int width) {
    // As the spawner lays the columns out: whole pixels per column from the left edge.
    const int columnWidth = width / 7;
    // At width 720 a column is 102 pixels, so column 3 is centred on 51 + 306 = 357; the 6
    // left-over pixels stay at the right edge.
    return columnWidth / 2 + column * columnWidth;
}

int RowOf(float y, int height) {
    const float half = volley::MainGameLayout::kCameraHalfHeight;
    // World y grows upward and rows downward: y = half gives row 0, y = 0 the middle, and y =
    // -half gives height, one past the last row.
    return static_cast<int>(std::lround((half - y) / (2.0f * half) * static_cast<float>(height)));
}

Rgb PixelAt(const platform::Image& image, int x, int y) {
    const std::uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The right and bottom edges are exclusive, and the box is not clipped, so it must lie within the
// image.
int BrightPixels(const platform::Image& image, int left, int top, int right, int bottom, int level) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const Rgb p = PixelAt(image, x, y);
            if (p.r >= level && p.g >= level && p.b >= level) ++count;
        }
    }
    return count;
}

double ShareNotOf(const platform::Image& image, Rgb colour, int tolerance) {
    long long differing = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!Near(PixelAt(image, x, y), colour, tolerance)) ++differing;
        }
    }
    // An image without pixels would divide 0 by 0 and give NaN, so callers check for an empty one
    // first.
    return static_cast<double>(differing) / (static_cast<double>(image.width) * image.height);
}

}  // namespace window_tests
