/*
 * Supplies the layout at which the recursion through parent elements ends: zero offset and one
 * scale for both axes.
 */
#include "platform/render/UICanvas.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"

namespace platform {

float UICanvas::ScaleFactor() const {
    const Vec2 screen = Screen::SizeOf(GetEngine());
    const float byWidth = referenceResolution.x > 0.0f ? screen.x / referenceResolution.x : 1.0f;
    const float byHeight = referenceResolution.y > 0.0f ? screen.y / referenceResolution.y : 1.0f;
    // With the default reference, a 1080 x 2400 screen gives ratios 1 and 1.25; the scale is 1 and
    // the canvas 2400 units tall.
    return std::min(byWidth, byHeight);
}

UIElement::Layout UICanvas::ComputeLayout() const {
    const float scale = ScaleFactor();
    Layout layout;
    layout.placed = true;
    layout.scale = {scale, scale};
    layout.size = Screen::SizeOf(GetEngine()) / scale;
    return layout;
}

}  // namespace platform
