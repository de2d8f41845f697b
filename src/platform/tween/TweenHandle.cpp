/*
 * Forwards each call to the tween if it still exists and otherwise does nothing, so callers may
 * keep a handle for any length of time. The setters return the handle itself for chaining, also
 * when the tween is gone.
 */
#include "platform/tween/TweenHandle.h"

namespace platform {

Tween* TweenHandle::Get() const {
    // Tweens holds every started tween until it has ended, so the pointer outlives this call.
    return tween_.lock().get();
}

bool TweenHandle::IsActive() const {
    const Tween* tween = Get();
    return tween && tween->IsActive();
}

void TweenHandle::Kill() {
    if (Tween* tween = Get()) tween->Kill();
}

void TweenHandle::Pause() {
    if (Tween* tween = Get()) tween->Pause();
}

void TweenHandle::Play() {
    if (Tween* tween = Get()) tween->Play();
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    // Once nothing holds the tween, the callback is dropped without being called.
    if (Tween* tween = Get()) tween->OnComplete(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* tween = Get()) tween->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tween* tween = Get()) tween->SetLoops(loops, type);
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (Tween* tween = Get()) tween->SetUnscaled(unscaled);
    return *this;
}

}  // namespace platform
