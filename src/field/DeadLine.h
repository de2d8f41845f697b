#pragma once
// The line below the field: the first block to reach it ends the game and asks for the game-over
// interstitial. Pickups may cross it. After a continue it watches again.

#include <functional>

#include "core/GEvent.h"
#include "platform/engine/Component.h"

namespace volley {

class DeadLine : public platform::ComponentOf<DeadLine> {
public:
    /// The line's own trigger, looked up before the first frame.
    platform::Collider* _collider = nullptr;
    bool isGameOver = false;
    /// Asks for the game-over interstitial; called once, right after `GameOverEvent` is queued. The
    /// game scene connects it to the ad manager (the field knows no adverts); empty: no advert.
    std::function<void()> gameOverAdvert;

    /// Listener: the game goes on after a continue; the next block to reach the line ends it again.
    void ContinueGame(const GameContinueEvent&);

protected:
    void Started() override;
    void TriggerEntered(platform::Collider& other) override;
};

}  // namespace volley
