/*
 * Resolves each pointer event of the frame to a button and hands it to Press or Release. The two
 * share one reference to the button held down, and a pointer click happens only when the release
 * resolves to that same button. ClickButton goes straight to the button and leaves this state
 * alone.
 */
#include "platform/render/UISystem.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Screen.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIElementQuery.h"

namespace platform {

UISystem& UISystem::Install(Engine& engine) {
    Input::Install(engine);
    Screen::Install(engine);
    PictureLibrary::Install(engine);
    if (UISystem* existing = engine.Get<UISystem>()) return *existing;
    return engine.AddSubsystem(std::make_unique<UISystem>());
}

UIButton* UISystem::ButtonAt(const Scene& scene, Vec2 screenPixels) {
    // Only the topmost target counts: if it has no live button on its object or above, the result
    // is null even when a button lies beneath it.
    const UIElement* top = UIElementQuery::Topmost(scene, screenPixels);
    if (!top) return nullptr;
    for (const SceneObject* o = &top->Owner(); o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* button = dynamic_cast<UIButton*>(component.get());
            if (button && button->IsLive()) return button;
        }
        // Tested after the object's components, so a button on the canvas's own object is still
        // found.
        if (o->GetComponent<UICanvas>()) break;
    }
    return nullptr;
}

bool UISystem::ClickButton(const Scene& scene, std::string_view objectName) {
    const SceneObject* object = scene.Find(objectName);
    UIButton* button = object ? object->GetComponent<UIButton>() : nullptr;
    return button && button->Click();
}

void UISystem::FrameBegan() {
    Engine& engine = GetEngine();
    const Input* input = engine.Get<Input>();
    if (!input || !engine.HasActiveScene()) return;
    for (const PointerEvent& event : input->PointerEvents()) {
        // Looked up anew for each event, because a click handler run by an earlier release in this
        // frame may have changed the UI.
        UIButton* button = ButtonAt(engine.ActiveScene(), event.position);
        if (event.kind == PointerEventKind::Down) {
            Press(button);
        } else {
            Release(button);
        }
    }
}

void UISystem::Press(UIButton* button) {
    if (UIButton* previous = pressed_.Get()) previous->pressed_ = false;
    pressed_ = nullptr;
    if (!button || !button->interactable) return;
    pressed_ = button;
    button->pressed_ = true;
}

void UISystem::Release(UIButton* button) {
    UIButton* pressed = pressed_.Get();
    // The held state is cleared before Click runs, so handlers see no pressed button and may
    // destroy this one without it being touched afterwards.
    pressed_ = nullptr;
    if (!pressed) return;
    pressed->pressed_ = false;
    if (pressed == button) pressed->Click();
}

void UISystem::SceneUnloaded() {
    pressed_ = nullptr;
}

}  // namespace platform
