#pragma once
// A change of something over a duration of game time (or, opted in, of real time: a panel that
// opens while the game stands still still has to ease in). The Tweens subsystem steps it every frame:
// Step(dt) advances its clock and Update(t) applies the state at progress t (0 to 1) of one
// cycle through its easing. It ends by completing its last loop (the completion callback runs
// once) or by being killed (no callback).

#include <functional>

#include "platform/tween/Ease.h"

namespace platform {

class SceneObject;

enum class LoopType {
    /// Each cycle starts over from the start.
    Restart,
    /// Cycles alternate forward and backward.
    Yoyo,
};

class Tween {
public:
    /// `duration` in seconds of game time; 0 (or less) completes at the first step.
    explicit Tween(float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// Advances by `dt` seconds (whichever clock it follows) and applies the state there. A tween
    /// whose target is gone stops (killed) instead. Does nothing once ended, and while paused.
    void Step(float dt) { Step(dt, dt); }
    /// Advances by `gameSeconds`, or by `realSeconds` when unscaled, chosen after the tween has
    /// taken up its settings (so a flag set since the last step counts at this one).
    void Step(float gameSeconds, float realSeconds);
    /// Applies the state at progress `t` (clamped to 0..1) of one cycle, through the easing.
    void Update(float t);

    float Duration() const { return duration_; }
    /// Seconds of game time per cycle; 0 (or less) ends at the next step.
    void SetDuration(float duration) { duration_ = duration > 0.0f ? duration : 0.0f; }
    /// Seconds of game time played, over every loop.
    double Elapsed() const { return elapsed_; }

    Ease GetEase() const { return ease_; }
    void SetEase(Ease ease) { ease_ = ease; }
    /// `loops` cycles (−1: endless, which never completes; 0 counts as 1).
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    /// Whether the Tweens subsystem steps this tween by real frame time instead of game time, so
    /// that it runs at game speed 0 and at its own pace at speed 3. It still stands still while
    /// the clock is suspended (a full-screen advert freezes the app as a whole).
    bool IsUnscaled() const { return unscaled_; }
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    /// Runs once, right after the state of the last loop's end has been applied.
    void OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    bool IsPaused() const { return paused_; }
    /// Ends the tween where it stands; the completion callback does not run.
    void Kill() { killed_ = true; }
    /// Back to the start of its first loop, not ended; the start state is applied at once.
    void Rewind();

    bool IsKilled() const { return killed_; }
    bool IsComplete() const { return complete_; }
    /// Neither completed nor killed (a paused tween is active).
    bool IsActive() const { return !killed_ && !complete_; }

    /// The scene object that the tween changes, if any (Tweens::KillAll finds tweens by it).
    virtual const SceneObject* TargetObject() const { return nullptr; }

protected:
    /// Applies the state for eased progress `eased` (0 start, 1 end; an overshooting ease leaves
    /// that range briefly).
    virtual void Apply(float eased) = 0;
    /// Called at the first step, before anything is applied: where a tween reads its start value.
    virtual void Begin() {}
    /// Called at the start of every step: where a tween takes up settings made elsewhere.
    virtual void Refresh() {}
    /// False when the target is gone: the tween then stops without completing.
    virtual bool TargetAlive() const { return true; }

private:
    friend class Tweens;

    void Finish();
    /// The cycle progress at which the last loop ends (0 for an even number of yoyo loops).
    float EndProgress() const;

    float duration_;
    double elapsed_ = 0.0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    std::function<void()> onComplete_;
    bool begun_ = false;
    bool paused_ = false;
    bool unscaled_ = false;
    bool killed_ = false;
    bool complete_ = false;
    bool registered_ = false;  // held by a Tweens subsystem
};

}  // namespace platform
