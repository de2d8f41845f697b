#pragma once
// A non-owning handle to a tween started through Tweens: it reads as inactive once the tween has
// completed, been killed or stopped with its target, and every call on it then does nothing.

#include <functional>
#include <memory>

#include "platform/tween/Tween.h"

namespace platform {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    /// The tween, or nullptr once nothing holds it any more (Tweens lets it go after its end).
    Tween* Get() const;
    /// Neither completed nor killed.
    bool IsActive() const;
    /// Ends the tween where it stands, without its completion callback.
    void Kill();
    void Pause();
    void Play();

    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Steps the tween by real frame time instead of game time (see Tween::SetUnscaled).
    TweenHandle& SetUnscaled(bool unscaled = true);

private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace platform
