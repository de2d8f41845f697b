#pragma once
// Moves a scene object's world position to a fixed target. The start is where the object stands
// at the tween's first step. The tween stops (without completing) when its object is destroyed or
// is no longer active in the scene, so that an object put back into a pool is not moved on.

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vec2.h"
#include "platform/tween/Tween.h"

namespace platform {

class MoveTween : public Tween {
public:
    MoveTween(SceneObject& object, Vec2 target, float seconds);

    Vec2 Target() const { return target_; }
    const SceneObject* TargetObject() const override { return object_.Get(); }

protected:
    void Begin() override;
    void Apply(float eased) override;
    bool TargetAlive() const override;

private:
    Ref<SceneObject> object_;
    Vec2 start_;
    Vec2 target_;
};

}  // namespace platform
