#pragma once
// An animation authored on an object: its scale, the colour or only the alpha of its graphic (the
// object's SpriteRenderer, UIImage, UIText or TextLabel, the first found in that order), or an
// offset of its position, from one value to another over a duration, with an easing and loops.
// It runs in the Tweens subsystem, in game time unless it is unscaled.
//
// The offset is relative: the animation moves the object by the change of the offset, so whatever
// else places the object meanwhile keeps its effect. A disabled animation pauses where it stands.

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform {

enum class TweenAnimationKind { Scale, Alpha, Color, PositionOffset };

class TweenAnimation : public ComponentOf<TweenAnimation> {
public:
    TweenAnimationKind kind = TweenAnimationKind::Scale;
    Vec2 fromScale{0.0f, 0.0f};
    Vec2 toScale{1.0f, 1.0f};
    float fromAlpha = 0.0f;
    float toAlpha = 1.0f;
    Color fromColor;
    Color toColor;
    /// Offsets from where the object is placed, in its parent's units.
    Vec2 fromOffset{0.0f, 0.0f};
    Vec2 toOffset{0.0f, 0.0f};
    /// Seconds of game time per cycle (of real time when unscaled).
    float duration = 1.0f;
    /// Runs in real frame time, also at game speed 0 (a panel opening over a stopped game); it
    /// still stands still while the clock is suspended.
    bool unscaled = false;
    Ease ease = Ease::OutQuad;
    /// Cycles: 1 plays once, −1 loops without end.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    /// Restarts from the start values and plays every time the component is enabled (a pooled
    /// object's appearance plays each time it is handed out).
    bool autoplay = true;

    /// Plays on from where it stands; an animation that has not started, or has finished, plays
    /// from its start values.
    void Play();
    /// Back to the start values, applied at once, and plays. Restart() then Pause() leaves the
    /// object at its resting look.
    void Restart();
    /// Holds the animation where it stands.
    void Pause();

    bool IsPlaying() const;
    /// Played to the end of its last loop (never, with endless loops).
    bool IsComplete() const;

protected:
    void Enabled() override;
    void Disabled() override;
    void Destroyed() override;

private:
    class Runner;
    friend class Runner;

    /// The run-time state, which a copy of the component does not take.
    struct RunState {
        std::shared_ptr<Runner> runner;
        Vec2 appliedOffset;
        bool warned = false;
        RunState() = default;
        RunState(const RunState&) {}
        RunState& operator=(const RunState&) { return *this; }
    };

    Runner& GetRunner();
    /// Hands the runner to the Tweens subsystem (again, after it ended).
    void Schedule();
    void ApplyAt(float eased);
    Color* GraphicColor() const;

    RunState run_;
};

}  // namespace platform
