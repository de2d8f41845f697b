/*
 * Answers a contact by queuing GetExtraBallEvent and taking the pickup off the field.
 */
#include "field/ExtraBall.h"

#include "core/EventManager.h"
#include "field/BlockManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace volley {

void ExtraBall::TriggerEntered(platform::Collider&) {
    EventManager::Instance()->QueueEvent(GetExtraBallEvent{});
    // RemoveBlock only edits the line lists, so the object is deactivated separately below.
    BlockManager::Instance()->RemoveBlock(Owner());
    if (auto* sound = GetEngine().Get<platform::SoundManager>()) sound->PlaySound(collectSound);
    Owner().SetActive(false);
}

}  // namespace volley
