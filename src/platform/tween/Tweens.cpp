/*
 * Keeps the tweens in two lists: Add puts new ones in added_, and Advance moves them to running_,
 * steps them and then drops the ended ones. The split keeps running_ unchanged in length while
 * callbacks run.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace platform {

Tweens& Tweens::Install(Engine& engine) {
    if (Tweens* existing = engine.Get<Tweens>()) return *existing;
    return engine.AddSubsystem(std::make_unique<Tweens>());
}

TweenHandle Tweens::MoveTo(SceneObject& object, Vec2 target, float seconds) {
    return Add(std::make_shared<MoveTween>(object, target, seconds));
}

TweenHandle Tweens::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return {};
    TweenHandle handle(tween);
    // The flag covers both lists, so a tween restarted while still held is not stepped twice a
    // frame.
    if (!tween->registered_) {
        tween->registered_ = true;
        added_.push_back(std::move(tween));
    }
    return handle;
}

int Tweens::KillAll(const SceneObject& object) {
    int killed = 0;
    for (auto* list : {&running_, &added_}) {
        for (const auto& tween : *list) {
            if (tween->IsActive() && tween->TargetObject() == &object) {
                // Only marks the tween and leaves the lists alone, so a callback may call this in
                // the middle of Advance.
                tween->Kill();
                ++killed;
            }
        }
    }
    return killed;
}

int Tweens::ActiveCount() const {
    auto active = [](const std::shared_ptr<Tween>& t) { return t->IsActive(); };
    return static_cast<int>(std::count_if(running_.begin(), running_.end(), active) +
                            std::count_if(added_.begin(), added_.end(), active));
}

void Tweens::FrameAdvanced(float gameSeconds) {
    const GameClock& clock = GetEngine().Clock();
    Advance(gameSeconds, clock.Suspended() ? 0.0f : clock.RealFrameTime());
}

void Tweens::Advance(float gameSeconds, float realSeconds) {
    for (auto& tween : added_) running_.push_back(std::move(tween));
    added_.clear();
    // By index over the count at the start: callbacks may add tweens (they go to added_).
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        // Held by a local reference: a callback cannot free the tween under its own step.
        std::shared_ptr<Tween> tween = running_[i];
        tween->Step(gameSeconds, realSeconds);
    }
    std::erase_if(running_, [](const std::shared_ptr<Tween>& t) {
        if (t->IsActive()) return false;
        // Cleared so that Add accepts the same tween again, as when a finished TweenAnimation is
        // restarted.
        t->registered_ = false;
        return true;
    });
}

}  // namespace platform
