#pragma once
// Turns the primary pointer's presses and releases into clicks of UI buttons, at the start of every
// frame (right after the input has taken the frame's events), in the scene in play.
//
// A press goes to the button of the topmost UI element under it: the first button found on that
// element's object or on the objects above it, up to its canvas. The release clicks that button when
// it lands on the same button and the button is still live and interactable.

#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Subsystem.h"
#include "platform/engine/Vec2.h"
#include "platform/render/UIButton.h"

namespace platform {

class UISystem : public Subsystem {
public:
    /// Adds what the UI needs and is missing, in frame order: Input, Screen, PictureLibrary, then
    /// the UISystem itself. Call while setting up, not inside a frame.
    static UISystem& Install(Engine& engine);

    /// The button that a press at `screenPixels` would go to, or nullptr.
    static UIButton* ButtonAt(const Scene& scene, Vec2 screenPixels);
    /// Clicks the button on the object named `objectName` (for tests and bots): true when there is
    /// such an object with a button and the button clicked (live and interactable).
    static bool ClickButton(const Scene& scene, std::string_view objectName);

    /// The button pressed and not yet released, or nullptr.
    UIButton* PressedButton() const { return pressed_.Get(); }

    void FrameBegan() override;
    void SceneUnloaded() override;

private:
    void Press(UIButton* button);
    void Release(UIButton* button);

    Ref<UIButton> pressed_;
};

}  // namespace platform
