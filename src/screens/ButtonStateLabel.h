#pragma once
// Makes a button's label say whether it can be pressed: one text and colour while it is
// interactable, another while it is not, so that a greyed control reads as a state ("Selected",
// the tab shown) rather than as a button that has stopped working.

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace platform {
class UIText;
}

namespace volley {

class ButtonStateLabel : public platform::ComponentOf<ButtonStateLabel> {
public:
    /// The label while the button can be pressed; empty keeps the label's own text.
    std::string pressableText;
    /// The label while it cannot; empty keeps the label's own text.
    std::string heldText;
    platform::Color pressableColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color heldColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Not owned. The button's label, handed over by the layout that made both; null: nothing to follow.
    platform::UIText* label = nullptr;

protected:
    /// Follows the button on this object into its label each frame before drawing; whoever changes
    /// the button's state need not know of the label.
    void Frame() override;
};

}  // namespace volley
