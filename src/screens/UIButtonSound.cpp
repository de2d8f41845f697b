#include "screens/UIButtonSound.h"

#include "platform/audio/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UIButton.h"

namespace volley {

void UIButtonSound::Enabled() {
    thisButton = Owner().GetComponent<platform::UIButton>();
    if (thisButton == nullptr || registeredWith_ == thisButton) return;
    // The button keeps its handlers for its whole life; through the handle, a click after this
    // component is gone does nothing instead of reaching freed memory.
    thisButton->AddClickHandler([self = platform::Ref<UIButtonSound>(this)] {
        if (UIButtonSound* sound = self.Get()) sound->PlaySound();
    });
    registeredWith_ = thisButton;
}

void UIButtonSound::PlaySound() {
    if (auto* sound = GetEngine().Get<platform::SoundManager>()) sound->PlaySound(clickSound);
}

}  // namespace volley
