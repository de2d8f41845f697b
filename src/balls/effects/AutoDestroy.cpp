/*
 * Starts one countdown in Started, after which the owner is either destroyed or switched off, as
 * isDeactive says when the wait ends.
 */
#include "balls/effects/AutoDestroy.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace volley {

void AutoDestroy::Started() {
    StartRoutine(Delay());
}

platform::Routine AutoDestroy::Delay() {
    co_await platform::WaitSeconds{timeToDestroy};
    if (isDeactive) {
        Deactive();
    } else {
        GetScene().Destroy(Owner());
    }
}

void AutoDestroy::Deactive() {
    Owner().SetActive(false);
}

}  // namespace volley
