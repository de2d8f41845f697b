#pragma once
// A ball: launched along the shared shot direction at its base speed raised by the launching
// character's bonus, then moved by the physics alone.

#include <cstdint>

#include "persistence/ShotDirection.h"
#include "platform/engine/Component.h"

namespace platform {
class PhysicsBody;
}

namespace volley {

class Ball final : public platform::ComponentOf<Ball> {
public:
    /// Base launch speed in world units per second.
    std::int32_t speed = 10;
    ShotDirection* shotDirection = nullptr;
    platform::PhysicsBody* _rigidbody = nullptr;
    /// The launching character's speed bonus as a fraction (0.2 = 20 % faster).
    float playerSpeed = 0.0f;

    /// Gives the ball its launch velocity: direction × (speed + speed × playerSpeed).
    void Shoot();
    void SetSpeed(float _speed) { playerSpeed = _speed; }
    /// The speed Shoot gives, in world units per second.
    float LaunchSpeed() const;

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Enabled() override;

private:
    friend class BallsInFlight;
    /// Where BallsInFlight last filed this ball (it checks the slot before it trusts it).
    std::uint32_t flightSlot_ = 0;
};

}  // namespace volley
