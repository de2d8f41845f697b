#pragma once
// A ball: launched along the shared shot direction at its base speed raised by the launching
// character's bonus, then moved by the physics alone.

#include <cstdint>

#include "persistence/ShotDirection.h"
#include "platform/engine/Component.h"

namespace platform {
class PhysicsBody;
class SpriteRenderer;
}  // namespace platform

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

    /// Takes the ball off the field. A ball that the ball solver moves is parked whole: its body
    /// leaves the solver's steps and its sprite is hidden, while its object and components stay on,
    /// so that firing it again switches nothing back on. Any other ball has its object switched off.
    void Rest();
    /// Puts a resting ball back in play where it rested, shown, ready to be placed and shot; a ball
    /// in play is left as it is.
    void Wake();
    /// Whether the ball is off the field: parked, or its object switched off.
    bool IsResting() const;

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Enabled() override;

private:
    friend class BallsInFlight;
    /// Where BallsInFlight last filed this ball (it checks the slot before it trusts it).
    std::uint32_t flightSlot_ = 0;
    /// The ball's own look, hidden while it is parked.
    platform::SpriteRenderer* sprite_ = nullptr;
    bool parked_ = false;
};

}  // namespace volley
