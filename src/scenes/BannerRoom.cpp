/*
 * Works out the banner's height in screen pixels, then divides by the canvas scale to get
 * reference units.
 */
#include "scenes/BannerRoom.h"

#include <algorithm>

#include "platform/engine/Vec2.h"
#include "platform/render/Screen.h"

namespace volley {

float BannerRoom(const platform::Engine& engine) {
    const platform::Vec2 screen = platform::Screen::SizeOf(engine);
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 96.0f;
    const float scale = std::min(screen.x / 1080.0f, screen.y / 1920.0f);
    // On a 1080 x 1920 screen the scale is 1, giving 86.4 + 2 = 88.4.
    return std::max(screen.x * 0.08f, 50.0f * screen.x / 1080.0f) / scale + 2.0f;
}

}  // namespace volley
