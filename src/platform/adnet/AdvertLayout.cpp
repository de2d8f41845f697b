#include "platform/adnet/AdvertLayout.h"

#include <algorithm>
#include <cmath>

namespace platform::adnet {

PixelBox AdvertLayout::Banner(Vec2 screen) {
    // An adaptive banner takes a share of the width; 8 % keeps it readable on a narrow phone
    // (58 px at 720 wide, 86 px at 1080) without eating the game's top bar.
    const float height = std::round(std::max(screen.x * 0.08f, 50.0f * screen.x / 1080.0f));
    return {0.0f, 0.0f, screen.x, height};
}

PixelBox AdvertLayout::CloseControl(Vec2 screen) {
    // A touch target of about 130 px at the 1080 reference (47 CSS pixels on a phone 390 across),
    // clear of the screen's corner.
    const float size = std::round(screen.x * 0.12f);
    const float margin = std::round(screen.x * 0.04f);
    return {screen.x - margin - size, margin, size, size};
}

PixelBox AdvertLayout::ProgressBar(Vec2 screen) {
    const float margin = std::round(screen.x * 0.08f);
    const float height = std::round(screen.x * 0.03f);
    return {margin, std::round(screen.y * 0.86f), screen.x - 2.0f * margin, height};
}

bool AdvertLayout::Contains(const PixelBox& box, Vec2 point) {
    return point.x >= box.x && point.x <= box.x + box.width && point.y >= box.y &&
           point.y <= box.y + box.height;
}

}  // namespace platform::adnet
