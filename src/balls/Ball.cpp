#include "balls/Ball.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"

namespace volley {

void Ball::RemapReferences(const platform::CloneMap& map) {
    _rigidbody = map(_rigidbody);
}

void Ball::Enabled() {
    _rigidbody = Owner().GetComponent<platform::PhysicsBody>();
    sprite_ = Owner().GetComponent<platform::SpriteRenderer>();
}

void Ball::Rest() {
    if (parked_) return;
    if (IsLive() && _rigidbody && _rigidbody->Park()) {
        parked_ = true;
        if (sprite_) sprite_->shown = false;
        return;
    }
    Owner().SetActive(false);
}

void Ball::Wake() {
    if (!parked_) {
        Owner().SetActive(true);
        return;
    }
    parked_ = false;
    if (sprite_) sprite_->shown = true;
    // Parked while the solver held it; a change since may have given it back to the library, which
    // has it in play already.
    _rigidbody->Unpark();
}

bool Ball::IsResting() const {
    return parked_ || !Owner().IsActiveInScene();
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
