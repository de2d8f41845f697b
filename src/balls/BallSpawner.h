#pragma once
// Launches the volley: one ball every 0.1 s of game time from the launch point, as many as the
// player owns, reusing balls at rest first. Keeps the ball-count label and the balls' colour, and
// during a volley the count of the balls still to leave beside the launch point ("x37").

#include <cstdint>

#include "core/GEvent.h"
#include "core/Singleton.h"
#include "persistence/PlayerList.h"
#include "platform/time/Routine.h"

namespace platform {
class SceneObject;
class TextLabel;
}  // namespace platform

namespace volley {

class Ball;
class GameSpeed;

class BallSpawner : public Singleton<BallSpawner> {
public:
    /// The launch point; only its world position is used.
    platform::SceneObject* spawnPosition = nullptr;
    /// Balls in every volley from now on; additions stop at the largest 32-bit value.
    std::int32_t numberOfBalls = 10;
    platform::TextLabel* ballCountText = nullptr;
    /// Beside the launch point: the balls still to leave during a volley, hidden otherwise; may be
    /// null.
    platform::TextLabel* toLaunchText = nullptr;
    /// Not owned. Told when a volley starts its turn (the speed-up counts from there); may be null.
    GameSpeed* gameSpeed = nullptr;
    /// Balls of the volley under way still to leave (0 when none is under way).
    std::int32_t ballsToLaunch = 0;
    /// The ball template; it carries the selected character's colour so copies are born with it.
    platform::SceneObject* ball = nullptr;
    PlayerList* playerList = nullptr;
    const PlayerSetting* playerSelected = nullptr;
    /// True while a volley is being launched; read by the aim.
    static inline bool isSpawning = false;

    BallSpawner() = default;
    BallSpawner(const BallSpawner&) = delete;

    void ShootBalls(const ShootBallEvent&);
    platform::Routine DelaySpawnBalls();
    /// A ball in play, ready to be placed and shot: the first at rest, woken, or a new copy of the
    /// template.
    Ball* CreateNewBall();
    /// A pickup: 1 + the selected character's ball bonus more balls.
    void AddMoreBall(const GetExtraBallEvent&);
    /// `ball` more balls (the advert's reward).
    void AddMoreBall(std::int32_t ball);
    void UpdateBallText();
    void ChangeSkinBall(const SkinChangeEvent&);
    void ChangeSetting(const ChangeSettingEvent&);

protected:
    void Started() override;

private:
    void Recolour(platform::SceneObject& object) const;
    void ShowToLaunch();
};

}  // namespace volley
