#include "platform/engine/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

Vec2 AtLeastOnePixel(Vec2 size) {
    return {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

}  // namespace

Vec2 Letterbox::FrameFor(Vec2 output) {
    const Vec2 out = AtLeastOnePixel({std::floor(output.x), std::floor(output.y)});
    const float aspect = out.x / out.y;
    if (aspect > kWidestAspect) {
        // Wider than a portrait phone: full height, bars at the sides.
        return AtLeastOnePixel({std::floor(out.y * kWidestAspect), out.y});
    }
    if (aspect < kNarrowestAspect) {
        // Taller than the tallest phone: full width, bars at the top and the bottom.
        return AtLeastOnePixel({out.x, std::floor(out.x / kNarrowestAspect)});
    }
    return out;
}

Letterbox Letterbox::Fit(Vec2 frame, Vec2 output) {
    Letterbox box;
    box.frame_ = AtLeastOnePixel(frame);
    box.output_ = AtLeastOnePixel(output);
    box.scale_ = std::min(box.output_.x / box.frame_.x, box.output_.y / box.frame_.y);
    const Vec2 spare = box.output_ - box.Drawn();
    // Whole pixels, so that the frame's edges and the bars stay crisp.
    box.offset_ = {std::floor(spare.x * 0.5f), std::floor(spare.y * 0.5f)};
    return box;
}

}  // namespace platform
