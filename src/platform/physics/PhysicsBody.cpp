#include "platform/physics/PhysicsBody.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

PhysicsBody::PhysicsBody(BodyType type) : type_(type) {}

PhysicsBody::PhysicsBody(const PhysicsBody& other)
    : ComponentOf(other),
      type_(other.type_),
      velocity_(other.velocity_),
      bullet_(other.bullet_),
      holdSpeed_(other.holdSpeed_) {}

// The engine disables every live component before it frees it, so the body is gone by now.
PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::SetType(BodyType type) {
    type_ = type;
    if (record_) record_->SetType(type);
}

Vec2 PhysicsBody::Velocity() const {
    return record_ ? record_->Velocity() : velocity_;
}

void PhysicsBody::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (!record_) return;
    record_->SetVelocity(velocity);
    if (holdSpeed_) record_->HoldSpeed(std::min(velocity.Length(), PhysicsWorld::kMaxSpeed));
}

void PhysicsBody::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (record_) record_->SetBullet(bullet);
}

void PhysicsBody::SetHoldSpeed(bool hold) {
    holdSpeed_ = hold;
    if (record_)
        record_->HoldSpeed(hold ? std::min(record_->Velocity().Length(), PhysicsWorld::kMaxSpeed) : 0.0f);
}

bool PhysicsBody::Park() {
    if (!record_ || !record_->Park()) return false;
    // A new serial for each collider: what the step under way buffered of it is dropped, as for a
    // body that left the world.
    for (Collider* c : record_->Colliders()) c->serial_ = world_->NextSerial();
    return true;
}

void PhysicsBody::Unpark() {
    if (record_) record_->Unpark();
}

bool PhysicsBody::IsParked() const {
    return record_ && record_->IsParked();
}

void PhysicsBody::Enabled() {
    world_ = GetEngine().Get<PhysicsWorld>();
    if (!world_) {
        Log::Error("No physics world: the body of '" + Owner().Name() + "' stays out of it");
        return;
    }
    if (Owner().GetComponent<PhysicsBody>() != this) {
        Log::Error("'" + Owner().Name() + "' has more than one physics body; only the first counts");
        return;
    }
    record_ = &world_->AddBody(Owner(), this, BodySettings{type_, velocity_, bullet_, holdSpeed_});
    ReattachColliders();
}

void PhysicsBody::ReattachColliders() {
    // Colliders enabled before this body sit on static bodies of their own; they move over.
    for (const auto& component : Owner().Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || !collider->IsInWorld()) continue;
        collider->Leave();
        collider->Join();
    }
}

void PhysicsBody::Disabled() {
    if (!record_) return;
    velocity_ = record_->Velocity();
    // Copied into a room kept from the last time: the record goes with the body.
    std::vector<Collider*>& riders = riders_;
    riders.assign(record_->Colliders().begin(), record_->Colliders().end());
    world_->RemoveBody(*record_);
    record_ = nullptr;
    for (Collider* c : riders) c->BodyGone();
    // Only this component was switched off: its colliders stay in play, static, on their own.
    const SceneObject& object = Owner();
    if (!object.IsActiveInScene() || object.IsBeingDestroyed()) return;
    for (Collider* c : riders) {
        if (c->IsLive()) c->Join();
    }
}

}  // namespace platform
