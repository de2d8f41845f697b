#pragma once
// A UI element that shows a line of text in its rectangle.

#include <cmath>
#include <string>

#include "platform/engine/Color.h"
#include "platform/render/TextAlignment.h"
#include "platform/render/UIElement.h"

namespace platform {

class UIText : public ComponentOf<UIText, UIElement> {
public:
    UIText() { raycastTarget = true; }

    std::string text;
    /// Text height in reference units (scaled with the canvas like everything else on it).
    float fontSize = 48.0f;
    Color color;
    TextAlignment alignment = TextAlignment::Center;

    /// The text height in screen pixels, through the canvas and every scale.
    float ScreenFontSize() const { return fontSize * std::fabs(ScreenScale().y); }
};

}  // namespace platform
