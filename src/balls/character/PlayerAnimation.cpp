/*
 * Plays the attack on each SpawnBallEvent and returns to the idle loop from a completion handler.
 * Registration happens in Started and is undone in Destroyed, through the bus kept in bus_.
 */
#include "balls/character/PlayerAnimation.h"

#include "platform/engine/SceneObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/TrackEntry.h"

namespace volley {

void PlayerAnimation::Started() {
    _animation = Owner().GetComponent<platform::SkeletonAnimation>();
    bus_ = EventManager::Instance();
    bus_->AddListener(EventDelegate<SpawnBallEvent>(this, &PlayerAnimation::PlayAnimationShoot));
}

void PlayerAnimation::Destroyed() {
    if (EventManager* bus = bus_.Get()) {
        bus->RemoveListener(EventDelegate<SpawnBallEvent>(this, &PlayerAnimation::PlayAnimationShoot));
    }
}

void PlayerAnimation::PlayAnimationShoot(const SpawnBallEvent&) {
    if (!_animation) return;
    SetAnimation(AttackString, false);
    // Each shot adds one handler and each OnFinishAttack call removes one, so the two must stay
    // paired.
    _animation->State().AddCompleteHandler({this, &PlayerAnimation::OnFinishAttack});
}

void PlayerAnimation::SetAnimation(const std::string& animation, bool loop) {
    if (_animation) _animation->State().SetAnimation(0, animation, loop);
}

void PlayerAnimation::OnFinishAttack(platform::TrackEntry&) {
    SetAnimation(IdleString, true);
    // PlayAnimationShoot adds this handler only when _animation is set, hence no null check.
    _animation->State().RemoveCompleteHandler({this, &PlayerAnimation::OnFinishAttack});
}

}  // namespace volley
