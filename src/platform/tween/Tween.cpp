/*
 * Drives a tween from its first step to its end. Step checks the target, reads the start value
 * once, adds to the elapsed time and turns that into the progress of one cycle, which Update eases
 * and applies. Progress comes from the total elapsed time, so one long step can cross several
 * loops.
 */
#include "platform/tween/Tween.h"

#include <cmath>

namespace platform {

Tween::Tween(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}

void Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
}

void Tween::Update(float t) {
    Apply(ApplyEase(ease_, t));
}

// Two yoyo loops go out and back and end at 0; three end at 1.
float Tween::EndProgress() const {
    return (loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0) ? 0.0f : 1.0f;
}

void Tween::Rewind() {
    elapsed_ = 0.0;
    complete_ = false;
    killed_ = false;
    // begun_ is never reset, so a replay keeps the start value first read.
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    Update(0.0f);
}

void Tween::Step(float gameSeconds, float realSeconds) {
    if (!IsActive() || paused_) return;
    if (!TargetAlive()) {
        killed_ = true;
        return;
    }
    Refresh();
    const float dt = unscaled_ ? realSeconds : gameSeconds;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    // A zero duration would divide by zero below; it ends at its first step, endless loops too.
    if (duration_ <= 0.0f) {
        Update(EndProgress());
        Finish();
        return;
    }
    elapsed_ += dt > 0.0f ? dt : 0.0f;
    if (loops_ > 0 && elapsed_ >= static_cast<double>(duration_) * loops_) {
        elapsed_ = static_cast<double>(duration_) * loops_;
        Update(EndProgress());
        Finish();
        return;
    }
    const double cycles = elapsed_ / duration_;
    const double whole = std::floor(cycles);
    float progress = static_cast<float>(cycles - whole);
    // With duration 2, elapsed 3.5 gives 1.75 cycles: cycle 1 is odd, so a yoyo turns 0.75 into
    // 0.25.
    if (loopType_ == LoopType::Yoyo && static_cast<long long>(whole) % 2 == 1) progress = 1.0f - progress;
    Update(progress);
}

void Tween::Finish() {
    // Set before the callback, so that a Rewind inside it is not overwritten.
    complete_ = true;
    if (!onComplete_) return;
    // Moved out first: the callback runs once even if it rewinds and replays this tween.
    std::function<void()> callback = std::move(onComplete_);
    onComplete_ = nullptr;
    callback();
}

}  // namespace platform
