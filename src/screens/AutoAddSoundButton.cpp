/*
 * Makes one pass over the scene's buttons as the component starts and adds a UIButtonSound where
 * the object has none, so a button made later is not visited.
 */
#include "screens/AutoAddSoundButton.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UIButton.h"
#include "screens/UIButtonSound.h"

namespace volley {

void AutoAddSoundButton::Started() {
    for (platform::UIButton* button : GetScene().FindComponents<platform::UIButton>()) {
        platform::SceneObject& object = button->Owner();
        if (object.GetComponent<UIButtonSound>() == nullptr) object.AddComponent<UIButtonSound>();
    }
}

}  // namespace volley
