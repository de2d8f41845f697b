/*
 * Reads the button's state anew each frame and keeps none of its own.
 */
#include "screens/ButtonStateLabel.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"

namespace volley {

void ButtonStateLabel::Frame() {
    const auto* button = Owner().GetComponent<platform::UIButton>();
    if (!button || !label) return;
    const std::string& text = button->interactable ? pressableText : heldText;
    // With only one of the two texts set, that text stays on the label after the state turns back;
    // the colour still changes.
    if (!text.empty()) label->text = text;
    label->color = button->interactable ? pressableColor : heldColor;
}

}  // namespace volley
