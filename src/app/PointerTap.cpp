/*
 * Turns a button into pointer input at its image's centre. Press remembers the point in
 * pressedAt_, and Release lifts the pointer there and forgets it.
 */
#include "app/PointerTap.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISystem.h"

namespace volley {

bool PointerTap::Press(platform::Engine& engine, platform::UIButton* button) {
    if (!button || !button->interactable || !engine.HasActiveScene()) return false;
    const auto* image = button->Owner().GetComponent<platform::UIImage>();
    if (!image) return false;
    const platform::Rect rect = image->ScreenRect();
    const platform::Vec2 centre = (rect.min + rect.max) * 0.5f;
    // The hit test runs before the pointer goes down, so a refused press leaves no input behind
    // and pressedAt_ unset.
    if (platform::UISystem::ButtonAt(engine.ActiveScene(), centre) != button) return false;
    engine.Get<platform::Input>()->PointerDown(centre.x, centre.y);
    pressedAt_ = centre;
    return true;
}

bool PointerTap::Release(platform::Engine& engine) {
    if (!pressedAt_) return false;
    engine.Get<platform::Input>()->PointerUp(pressedAt_->x, pressedAt_->y);
    pressedAt_.reset();
    return true;
}

}  // namespace volley
