/*
 * Keeps no flag, so every contact, pickups included, queues another CloseGameOverEvent.
 */
#include "field/LastLine.h"

#include "core/EventManager.h"

namespace volley {

void LastLine::TriggerEntered(platform::Collider&) {
    EventManager::Instance()->QueueEvent(CloseGameOverEvent{});
}

}  // namespace volley
