#pragma once
// The character's animation: an attack for every ball that leaves, then back to the idle loop once
// the last attack has played out. Sits beside the skeletal animation component on the character.

#include <string>

#include "core/EventManager.h"
#include "core/GEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class SkeletonAnimation;
class TrackEntry;
}  // namespace platform

namespace volley {

class PlayerAnimation : public platform::ComponentOf<PlayerAnimation> {
public:
    /// Played once for each launched ball.
    static constexpr const char* AttackString = "attack";
    /// The resting loop.
    static constexpr const char* IdleString = "Idle";

    /// Listener of SpawnBallEvent: the attack from its beginning, and one more completion handler.
    void PlayAnimationShoot(const SpawnBallEvent& evt);
    /// Sets `animation` on track 0 of the character's animation state with the loop flag `loop`.
    void SetAnimation(const std::string& animation, bool loop);
    /// Completion handler: back to the idle loop, and one handler fewer.
    void OnFinishAttack(platform::TrackEntry& entry);

    /// The skeletal animation component on the same object, looked up before the first frame.
    platform::SkeletonAnimation* _animation = nullptr;

    PlayerAnimation() = default;
    /// A copy looks its own animation up and registers itself.
    PlayerAnimation(const PlayerAnimation& other) : ComponentOf(other) {}

protected:
    void Started() override;
    void Destroyed() override;

private:
    /// The bus it registered with, so that it leaves it when the HUD replaces the character.
    platform::Ref<EventManager> bus_;
};

}  // namespace volley
