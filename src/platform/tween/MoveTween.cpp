/*
 * Interpolates an object's position between start and target, looking the object up at each use
 * and doing nothing if it is gone.
 */
#include "platform/tween/MoveTween.h"

namespace platform {

MoveTween::MoveTween(SceneObject& object, Vec2 target, float seconds)
    : Tween(seconds), object_(&object), start_(object.Position()), target_(target) {}

// Replaces the start read in the constructor, since the object may have moved since.
void MoveTween::Begin() {
    if (SceneObject* object = object_.Get()) start_ = object->Position();
}

void MoveTween::Apply(float eased) {
    if (SceneObject* object = object_.Get()) object->SetPosition(start_ + (target_ - start_) * eased);
}

bool MoveTween::TargetAlive() const {
    const SceneObject* object = object_.Get();
    return object && !object->IsBeingDestroyed() && object->IsActiveInScene();
}

}  // namespace platform
