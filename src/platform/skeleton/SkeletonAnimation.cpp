/*
 * Makes the animation state on first use, whether State() is called from outside or by Created().
 * Each frame then advances it, resets the pose, lays the tracks over it and has the renderer show
 * the result.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonRenderer.h"
#include "platform/time/GameClock.h"

namespace platform {

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : ComponentOf(other), initialAnimation(other.initialAnimation), initialLoop(other.initialLoop) {}

AnimationState& SkeletonAnimation::State() {
    if (!state_) {
        renderer_ = Owner().GetComponent<SkeletonRenderer>();
        // A renderer without a skeleton counts as none, and the choice is kept: Frame() still
        // advances the state but poses nothing.
        if (renderer_ && !renderer_->HasSkeleton()) renderer_ = nullptr;
        state_ = std::make_unique<AnimationState>(renderer_ ? renderer_->Pose().SharedData()
                                                            : std::make_shared<SkeletonData>());
    }
    return *state_;
}

void SkeletonAnimation::Created() {
    AnimationState& state = State();
    if (!renderer_) Log::Warning("no skeleton renderer on " + Owner().Name());
    if (!initialAnimation.empty()) state.SetAnimation(0, initialAnimation, initialLoop);
}

void SkeletonAnimation::Frame() {
    AnimationState& state = State();
    state.Update(Clock().FrameTime());
    if (!renderer_) return;
    SkeletonPose& pose = renderer_->Pose();
    // Tracks write only what they animate, so without the reset other bones would keep values from
    // earlier frames.
    pose.SetToSetupPose();
    state.Apply(pose);
    renderer_->ShowPose();
}

}  // namespace platform
