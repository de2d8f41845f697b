/*
 * Reaches the scene and the engine through the owner, so a component holds no pointer to either;
 * apart from SetEnabled, these calls need an owner to be attached already.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace platform {

Scene& Component::GetScene() const {
    return owner_->GetScene();
}
Engine& Component::GetEngine() const {
    return owner_->GetScene().GetEngine();
}
GameClock& Component::Clock() const {
    return GetEngine().Clock();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner, or in a template, only the flag changes; Scene::RefreshComponent reads it
    // once the component can run.
    if (owner_ && !owner_->IsTemplate()) GetScene().RefreshComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetEngine().Routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopAll(this);
}

void Component::ScheduleCall(float delaySeconds, std::function<void()> call) {
    GetEngine().Calls().Schedule(this, delaySeconds, std::move(call));
}

void ComponentSteps::Started(Component& c) {
    c.Started();
}

}  // namespace platform
