#include "platform/time/GameClock.h"

#include <algorithm>

namespace platform {

int GameClock::BeginFrame(float realSeconds) {
    realFrameTime_ = std::clamp(realSeconds, 0.0f, kMaxFrameTime);
    frameTime_ = suspended_ ? 0.0f : realFrameTime_ * speed_;
    now_ += frameTime_;
    accumulator_ += frameTime_;
    // A small tolerance so that 0.02 s accumulated from frames of 1/100 s counts as a full step.
    constexpr double kTolerance = 1e-7;
    int steps = 0;
    while (accumulator_ + kTolerance >= kPhysicsStep) {
        accumulator_ -= kPhysicsStep;
        ++steps;
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

}  // namespace platform
