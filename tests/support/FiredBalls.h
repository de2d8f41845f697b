#pragma once
// Balls fired up from the launcher's line at turns of all kinds, as a late game has them in flight:
// the field of the late-game benchmarks and of the window tests that draw one.

#include "balls/Ball.h"
#include "balls/BallList.h"
#include "balls/BallSpawner.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vec2.h"
#include "platform/physics/PhysicsBody.h"

namespace testing_support {

/// A ball from `from` upwards, turned 15 to 165 degrees from the right at random, at the game's
/// launch speed, and joined to the balls on the field as the launcher does, so that the collector
/// takes it back.
inline volley::Ball& FireBall(platform::Random& rng, platform::Vec2 from) {
    volley::Ball& ball = *volley::BallSpawner::Instance()->CreateNewBall();
    ball.Owner().SetActive(true);
    ball.Owner().SetPosition(from);
    const float degrees = rng.Range(15.0f, 165.0f);
    ball._rigidbody->SetVelocity(platform::Vec2{1.0f, 0.0f}.Rotated(degrees) * ball.LaunchSpeed());
    volley::BallList::Instance()->activeBalls.push_back(&ball);
    return ball;
}

/// A point just above the launcher's line, across the field at random.
inline platform::Vec2 LaunchPoint(platform::Random& rng) {
    const float launchY = volley::BallSpawner::Instance()->spawnPosition->Position().y;
    return {rng.Range(-2.6f, 2.6f), launchY + 0.1f};
}

/// Fires balls from points of the launcher's line until `count` are on the field.
inline void FireUntil(platform::Random& rng, int count) {
    while (static_cast<int>(volley::BallList::Instance()->activeBalls.size()) < count)
        FireBall(rng, LaunchPoint(rng));
}

}  // namespace testing_support
