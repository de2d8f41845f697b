#pragma once
// Plays the click sound "ButtonClick" whenever the button on its scene object is clicked.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class UIButton;
}

namespace volley {

class UIButtonSound : public platform::ComponentOf<UIButtonSound> {
public:
    static constexpr const char* clickSound = "ButtonClick";

    UIButtonSound() = default;
    /// A copy finds and registers with its own object's button when it is enabled.
    UIButtonSound(const UIButtonSound& other) : platform::ComponentOf<UIButtonSound>(other) {}

    /// The button on the same scene object, looked up each time the component is enabled; not owned.
    platform::UIButton* thisButton = nullptr;

    /// Plays "ButtonClick" once through the sound manager, whatever the sound setting.
    void PlaySound();

protected:
    /// Looks up the button and registers PlaySound as its click handler. A button is registered with
    /// once only: an object hidden and shown again still clicks once per click.
    void Enabled() override;

private:
    /// The button that already carries this component's click handler.
    platform::Ref<platform::UIButton> registeredWith_;
};

}  // namespace volley
