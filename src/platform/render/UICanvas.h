#pragma once
// The root of a user interface: it covers the whole screen and lays its elements out in reference
// units of a 1080 x 1920 screen, scaled to the real screen so that the reference area always fits
// (the scale factor is the smaller of the two ratios; on a taller or wider screen the canvas is
// longer in reference units than the reference in that direction).

#include "platform/render/UIElement.h"

namespace platform {

class UICanvas : public ComponentOf<UICanvas, UIElement> {
public:
    /// The screen size, in pixels, for which the UI is laid out at scale 1.
    Vec2 referenceResolution{1080.0f, 1920.0f};
    /// Canvases with higher orders are drawn over, and hit before, lower ones; equal orders in
    /// creation order.
    int sortOrder = 0;

    /// Screen pixels per reference unit.
    float ScaleFactor() const;

protected:
    Layout ComputeLayout() const override;
};

}  // namespace platform
