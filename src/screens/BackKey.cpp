#include "screens/BackKey.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"

namespace volley {

void BackKey::Frame() {
    const platform::Input* input = GetEngine().Get<platform::Input>();
    // A full-screen advert (the shop's video) has the player's attention: it is not the menu's to close.
    if (!input || input->PointerWithheld() || !input->KeyReleased(platform::Key::Escape)) return;
    for (const Layer& layer : layers) {
        if (!layer.object || !layer.object->IsActiveInScene()) continue;
        if (layer.close) {
            layer.close();
        } else {
            layer.object->SetActive(false);
        }
        return;
    }
    if (back) back();
}

}  // namespace volley
