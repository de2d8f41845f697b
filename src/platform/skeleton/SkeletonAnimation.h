#pragma once
// Plays a skeleton's animations on the figure: an animation state advanced by game time every frame
// and applied to the pose of the skeleton renderer on the same object, which then shows it.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/skeleton/AnimationState.h"

namespace platform {

class SkeletonRenderer;

class SkeletonAnimation : public ComponentOf<SkeletonAnimation> {
public:
    /// Set on track 0 when the component is created; empty for none.
    std::string initialAnimation;
    bool initialLoop = true;

    SkeletonAnimation() = default;
    /// A copy takes the authored fields and starts with an animation state of its own.
    SkeletonAnimation(const SkeletonAnimation& other);

    /// The figure's animation state, over the data of the skeleton renderer on the same object (an
    /// empty skeleton when there is none). Made on first use.
    AnimationState& State();

protected:
    void Created() override;
    void Frame() override;

private:
    SkeletonRenderer* renderer_ = nullptr;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace platform
