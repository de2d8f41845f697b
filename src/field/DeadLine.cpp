/*
 * Queues one GameOverEvent at the first contact that is not a pickup, then ignores contacts until
 * a continue rearms it.
 */
#include "field/DeadLine.h"

#include "core/EventManager.h"
#include "field/ExtraBall.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace volley {

void DeadLine::Started() {
    _collider = Owner().GetComponent<platform::Collider>();
    EventManager::Instance()->AddListener(EventDelegate<GameContinueEvent>(this, &DeadLine::ContinueGame));
}

void DeadLine::ContinueGame(const GameContinueEvent&) {
    isGameOver = false;
    if (_collider) _collider->SetEnabled(true);
}

void DeadLine::TriggerEntered(platform::Collider& other) {
    // Without a collider to disable, this flag alone stops a second block from queuing another
    // game over and advert.
    if (isGameOver) return;
    if (other.Owner().GetComponent<ExtraBall>()) return;
    platform::Log::Info("end game");
    if (_collider) _collider->SetEnabled(false);
    isGameOver = true;
    EventManager::Instance()->QueueEvent(GameOverEvent{});
    if (gameOverAdvert) gameOverAdvert();
}

}  // namespace volley
