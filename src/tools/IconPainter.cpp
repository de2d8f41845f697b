#include "tools/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/render/ShapeRaster.h"

namespace volley_tools {
namespace {

/// The field's background, a deep night blue.
constexpr platform::Color kBackground{0.11f, 0.13f, 0.22f, 1.0f};

/// Lays `color` over the pixel at `(x, y)` with `coverage` (0 to 255) of it.
void Blend(platform::Image& image, int x, int y, const platform::Color& color, std::uint8_t coverage) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || coverage == 0) return;
    std::uint8_t* pixel = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    const float a = color.a * static_cast<float>(coverage) / 255.0f;
    const float channels[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float under = static_cast<float>(pixel[c]) / 255.0f;
        pixel[c] = static_cast<std::uint8_t>(std::lround((channels[c] * a + under * (1.0f - a)) * 255.0f));
    }
    const float under = static_cast<float>(pixel[3]) / 255.0f;
    pixel[3] = static_cast<std::uint8_t>(std::lround((a + under * (1.0f - a)) * 255.0f));
}

/// Draws `picture`'s shape into the pixel rectangle at `(left, top)` of `width` × `height`, in the
/// picture's colour, its measures scaled by `pixelsPerUnit`.
void Draw(platform::Image& image, const platform::Picture& picture, int left, int top, int width, int height,
          float pixelsPerUnit) {
    const platform::ShapeMeasures measures = platform::ShapeMeasures::Of(picture, pixelsPerUnit);
    const std::vector<std::uint8_t> coverage =
        platform::ShapeRaster::Coverage(picture.shape, width, height, measures);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            Blend(image, left + x, top + y, picture.color, coverage[y * width + x]);
    }
}

}  // namespace

IconPainter::IconPainter(const platform::PictureLibrary& library) : library_(library) {}

const platform::Picture& IconPainter::Need(const std::string& name) const {
    const platform::Picture* picture = library_.Find(name);
    if (!picture) throw std::runtime_error("the icon needs the picture \"" + name + "\"");
    return *picture;
}

platform::Image IconPainter::Paint(int size) const {
    size = std::max(size, 16);
    platform::Image image{size, size,
                          std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
    const float unit = static_cast<float>(size) / 3.6f;  // pixels per world unit: three columns and a margin

    platform::Picture background;
    background.shape = platform::PictureShape::RoundedRectangle;
    background.color = kBackground;
    background.cornerRadius = 0.5f;
    Draw(image, background, 0, 0, size, size, unit);

    // Two lines of blocks, the tiers mixed as a field in play mixes them.
    const int tiers[2][3] = {{5, 3, 6}, {2, 4, 1}};
    const int block = static_cast<int>(std::lround(unit * 0.9f));
    const int margin = (size - 3 * block) / 2;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const platform::Picture& picture = Need("BlockTier" + std::to_string(tiers[row][column]));
            // The block's measures (its corner radius) scale with the size it is drawn at.
            Draw(image, picture, margin + column * block, margin + row * block, block, block,
                 static_cast<float>(block) / picture.size.x);
        }
    }

    // A volley on its way up: balls along one line from the launch point, the nearest the largest.
    const platform::Picture& ball = Need("Ball");
    for (int i = 0; i < 3; ++i) {
        const int diameter = static_cast<int>(std::lround(unit * (0.42f - 0.08f * static_cast<float>(i))));
        const float along = static_cast<float>(i) * 0.16f;
        const int cx = static_cast<int>(std::lround(size * (0.42f + along * 0.6f)));
        const int cy = static_cast<int>(std::lround(size * (0.89f - along * 0.6f)));
        Draw(image, ball, cx - diameter / 2, cy - diameter / 2, diameter, diameter, unit);
    }
    return image;
}

}  // namespace volley_tools
