/*
 * Keeps a collider's settings and its shape in the physics world in step. Enabling joins it to the
 * record of its object's physics body, or to a static body of its own; disabling or destroying
 * takes it out again. body_ is set only while joined, so a setter called outside that time just
 * stores its value for the next join.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// Copies settings only: the world, body and serial stay behind, so a copy has to join for itself.
Collider::Collider(const Collider& other)
    : Component(other),
      offset_(other.offset_),
      isTrigger_(other.isTrigger_),
      friction_(other.friction_),
      restitution_(other.restitution_),
      restitutionThreshold_(other.restitutionThreshold_),
      density_(other.density_),
      layer_(other.layer_) {}

// The engine disables and destroys every live component before it frees it, so by now the
// collider has left the world.
Collider::~Collider() = default;

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    // Leaves the world's triggers while still flagged as one; the add below waits until flag and
    // material have changed.
    if (isTrigger_ && body_) world_->RemoveTrigger(*this);
    isTrigger_ = isTrigger;
    MaterialChanged();
    if (isTrigger_ && body_) world_->AddTrigger(*this);
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    MaterialChanged();
}

void Collider::SetRestitution(float restitution) {
    restitution_ = restitution;
    MaterialChanged();
}

void Collider::SetRestitutionThreshold(float threshold) {
    restitutionThreshold_ = threshold;
    MaterialChanged();
}

void Collider::SetDensity(float density) {
    density_ = density;
    MaterialChanged();
}

void Collider::SetLayer(int layer) {
    if (!PhysicsLayers::IsValid(layer)) {
        Log::Error("Physics layer " + std::to_string(layer) + " does not exist");
        return;
    }
    layer_ = layer;
    if (body_) body_->Refilter(*this, world_->Layers().FilterOf(layer_));
}

// Uses the object's present transform, not the body's, so it also works while not joined.
Aabb Collider::Bounds() const {
    const SceneObject& object = Owner();
    return LocalShape().Scaled(object.WorldScale()).Bounds(object.Position(), object.WorldRotation());
}

PhysicsBody* Collider::AttachedBody() const {
    return Owner().GetComponent<PhysicsBody>();
}

void Collider::Enabled() {
    Join();
}

void Collider::Disabled() {
    Leave();
}

void Collider::Destroyed() {
    Leave();
    // Leave does nothing if Disabled already ran, but world_ outlives leaving, so the world can
    // still be told.
    if (world_) world_->Forget(*this);
}

void Collider::ShapeChanged() {
    if (body_) body_->Reshape(*this);
}

void Collider::MaterialChanged() {
    if (body_) body_->Rematerial(*this);
}

void Collider::Join() {
    if (body_) return;
    world_ = GetEngine().Get<PhysicsWorld>();
    if (!world_) {
        Log::Error("No physics world: the collider of '" + Owner().Name() + "' stays out of it");
        return;
    }
    PhysicsBody* physicsBody = AttachedBody();
    BodyRecord* target = physicsBody ? physicsBody->record_ : nullptr;
    // Also the case when a physics body exists but holds no record at this moment.
    if (!target) {
        ownBody_ = &world_->AddBody(Owner(), nullptr, BodySettings{});
        target = ownBody_;
    }
    serial_ = world_->NextSerial();
    target->AddCollider(*this, world_->Layers().FilterOf(layer_));
    body_ = target;
    if (isTrigger_) world_->AddTrigger(*this);
}

void Collider::Leave() {
    if (!body_) return;
    if (isTrigger_) world_->RemoveTrigger(*this);
    // An own body takes its shape with it; a shared one must lose just this collider's.
    if (ownBody_) {
        world_->RemoveBody(*ownBody_);
    } else {
        body_->RemoveCollider(*this);
    }
    BodyGone();
}

// Clears the links without touching the record, which Leave may have just removed.
void Collider::BodyGone() {
    body_ = nullptr;
    ownBody_ = nullptr;
    serial_ = 0;
}

}  // namespace platform
