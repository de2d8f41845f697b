#pragma once
// A line of text in the world (a block's number), drawn at its object's position and scale.

#include <cmath>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/TextAlignment.h"

namespace platform {

class TextLabel : public ComponentOf<TextLabel> {
public:
    /// World units of text height per unit of font size, at scale 1: font size 55 is 0.55 units.
    static constexpr float kWorldUnitsPerPoint = 0.01f;

    std::string text;
    float fontSize = 36.0f;
    Color color;
    TextAlignment alignment = TextAlignment::Center;
    /// Shares the order of sprite renderers: higher orders are drawn over lower ones.
    int sortingOrder = 0;

    /// The height of a line of text in world units, through the object's world scale.
    float WorldHeight() const { return fontSize * kWorldUnitsPerPoint * std::fabs(Owner().WorldScale().y); }
};

}  // namespace platform
