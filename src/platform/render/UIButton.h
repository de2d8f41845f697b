#pragma once
// A button: the UI elements on its object and below it are where it can be pressed. A click is a
// press and a release of the primary pointer that both land on this button while it is
// interactable; the click handlers then run in the order they were added.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {

class UIButton : public ComponentOf<UIButton> {
public:
    UIButton() = default;
    /// A copy takes `interactable`; click handlers are registered by code on each button and are
    /// not copied (they may refer to the original's objects).
    UIButton(const UIButton& other) : ComponentOf<UIButton>(other), interactable(other.interactable) {}

    /// A button that is not interactable still catches the pointer (nothing under it is pressed)
    /// but never clicks.
    bool interactable = true;

    /// Adds a handler; one added while the handlers run is first called at the next click.
    void AddClickHandler(std::function<void()> handler);
    void RemoveAllClickHandlers() { handlers_.clear(); }
    int ClickHandlerCount() const { return static_cast<int>(handlers_.size()); }

    /// Pressed on and not yet released (the backend draws the pressed look).
    bool IsPressed() const { return pressed_; }

    /// Delivers a click as the pointer would: runs the handlers when the button is live and
    /// interactable. Returns whether it clicked.
    bool Click();

protected:
    void Disabled() override { pressed_ = false; }

private:
    friend class UISystem;

    std::vector<std::function<void()>> handlers_;
    bool pressed_ = false;
};

}  // namespace platform
