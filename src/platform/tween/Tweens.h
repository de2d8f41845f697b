#pragma once
// The running tweens of the app, advanced by game time in the frame's tween step (after the timed
// routines, before drawing), so that they stand still at game speed 0 and run three times as fast
// at game speed 3. Unscaled tweens advance by the real frame time instead (the look of the UI,
// which must move under a stopped game), except while the clock is suspended.
//
// Tweens added while the tweens advance (from a completion callback) first advance at the next
// frame; a tween killed meanwhile is skipped and leaves after the pass.

#include <memory>
#include <vector>

#include "platform/engine/Subsystem.h"
#include "platform/engine/Vec2.h"
#include "platform/tween/MoveTween.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class Tweens : public Subsystem {
public:
    /// The engine's Tweens, added first if it has none. Call while setting up, not inside a frame.
    static Tweens& Install(Engine& engine);

    /// Moves `object`'s world position to `target` over `seconds` of game time, eased OutQuad (set
    /// another through the handle). A duration of 0 or less arrives at the next advance.
    TweenHandle MoveTo(SceneObject& object, Vec2 target, float seconds);
    /// Starts `tween`; it first advances at the next advance. A tween already held is not added again.
    TweenHandle Add(std::shared_ptr<Tween> tween);
    /// Kills every tween started on `object` through MoveTo or Add (an object handed out again by a
    /// pool starts clean); its TweenAnimation components are left to themselves. Returns how many
    /// were active.
    int KillAll(const SceneObject& object);
    /// Tweens held and not yet ended (paused ones included).
    int ActiveCount() const;

    /// Advances every tween by `gameSeconds`, or an unscaled one by `realSeconds`, then lets the
    /// ended ones go.
    void Advance(float gameSeconds, float realSeconds);
    /// Advances as a frame at game speed 1 does: game and real time by the same `seconds`.
    void Advance(float seconds) { Advance(seconds, seconds); }
    /// The frame's game time, and its real time unless the clock is suspended.
    void FrameAdvanced(float gameSeconds) override;

private:
    std::vector<std::shared_ptr<Tween>> running_;
    std::vector<std::shared_ptr<Tween>> added_;
};

}  // namespace platform
