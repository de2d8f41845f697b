#include "balls/Ball.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsBody.h"

namespace volley {

void Ball::RemapReferences(const platform::CloneMap& map) {
    _rigidbody = map(_rigidbody);
}

void Ball::Enabled() {
    _rigidbody = Owner().GetComponent<platform::PhysicsBody>();
}

float Ball::LaunchSpeed() const {
    const float base = static_cast<float>(speed);
    return base + base * playerSpeed;
}

void Ball::Shoot() {
    if (!_rigidbody) _rigidbody = Owner().GetComponent<platform::PhysicsBody>();
    if (!_rigidbody) return;
    _rigidbody->SetVelocity(shotDirection->direction * LaunchSpeed());
}

}  // namespace volley
