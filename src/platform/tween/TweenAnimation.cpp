/*
 * Turns the component's public settings into motion through a single Runner, a tween made at first
 * use and kept for later plays. Control goes from the component to Tweens through Schedule and
 * comes back through Runner::Apply to ApplyAt, which writes the eased value to the object. The
 * component shares ownership of the Runner with Tweens, while the Runner holds a Ref back and
 * counts its target as gone once that is empty.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "platform/tween/Tweens.h"

namespace platform {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

/// The tween that drives the component; it stops when the component is destroyed.
class TweenAnimation::Runner : public Tween {
public:
    explicit Runner(TweenAnimation& animation) : Tween(animation.duration), animation_(&animation) {
        Refresh();
    }

    // No target object: the animation belongs to its component, which plays, pauses and ends it, so
    // Tweens::KillAll (a pool cleaning a reused object) leaves it alone.
    const SceneObject* TargetObject() const override { return nullptr; }

    /// The authored settings, as they are now: a change made in code takes effect at the next step.
    void Refresh() override {
        const TweenAnimation* animation = animation_.Get();
        // With the component gone the last settings stay; TargetAlive then reports the loss.
        if (!animation) return;
        SetDuration(animation->duration);
        SetEase(animation->ease);
        SetUnscaled(animation->unscaled);
        if (Loops() != animation->loops || GetLoopType() != animation->loopType) {
            SetLoops(animation->loops, animation->loopType);
        }
    }

protected:
    void Apply(float eased) override {
        if (TweenAnimation* animation = animation_.Get()) animation->ApplyAt(eased);
    }
    bool TargetAlive() const override { return static_cast<bool>(animation_); }

private:
    Ref<TweenAnimation> animation_;
};

TweenAnimation::Runner& TweenAnimation::GetRunner() {
    // The same runner serves every later play, so a replay allocates nothing.
    if (!run_.runner) run_.runner = std::make_shared<Runner>(*this);
    run_.runner->Refresh();
    return *run_.runner;
}

void TweenAnimation::Schedule() {
    Tweens* tweens = GetEngine().Get<Tweens>();
    if (!tweens) {
        // Autoplay can come here at every enabling, so the error is logged once per component.
        if (!run_.warned)
            Log::Error("TweenAnimation on '" + Owner().Name() + "' has no Tweens subsystem to run in");
        run_.warned = true;
        return;
    }
    tweens->Add(run_.runner);
}

void TweenAnimation::Restart() {
    Runner& runner = GetRunner();
    runner.Rewind();
    runner.Play();
    Schedule();
}

void TweenAnimation::Play() {
    Runner* runner = run_.runner.get();
    // A paused runner is still active and goes on from its place; a missing or ended one starts
    // over.
    if (!runner || !runner->IsActive()) {
        Restart();
        return;
    }
    runner->Play();
    // Tweens::Add ignores a runner it already holds, so this only matters when the runner is not
    // registered.
    Schedule();
}

void TweenAnimation::Pause() {
    if (run_.runner) run_.runner->Pause();
}

bool TweenAnimation::IsPlaying() const {
    return run_.runner && run_.runner->IsActive() && !run_.runner->IsPaused();
}

bool TweenAnimation::IsComplete() const {
    return run_.runner && run_.runner->IsComplete();
}

void TweenAnimation::Enabled() {
    if (autoplay) Restart();
}

void TweenAnimation::Disabled() {
    Pause();
}

void TweenAnimation::Destroyed() {
    // Tweens may still share the runner; killing it makes the next advance drop it.
    if (run_.runner) run_.runner->Kill();
}

// Points into the component found, so ApplyAt looks it up at each step and does not keep it.
Color* TweenAnimation::GraphicColor() const {
    const SceneObject& object = Owner();
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) return &sprite->color;
    if (auto* image = object.GetComponent<UIImage>()) return &image->color;
    if (auto* text = object.GetComponent<UIText>()) return &text->color;
    if (auto* label = object.GetComponent<TextLabel>()) return &label->color;
    return nullptr;
}

void TweenAnimation::ApplyAt(float eased) {
    SceneObject& object = Owner();
    switch (kind) {
        case TweenAnimationKind::Scale:
            // `eased` is not clamped: from 0 to 1, a value of 1.1 gives a scale of 1.1.
            object.SetScale(fromScale + (toScale - fromScale) * eased);
            break;
        case TweenAnimationKind::Alpha:
            if (Color* color = GraphicColor()) color->a = Lerp(fromAlpha, toAlpha, eased);
            break;
        case TweenAnimationKind::Color:
            if (Color* color = GraphicColor()) *color = Lerp(fromColor, toColor, eased);
            break;
        case TweenAnimationKind::PositionOffset: {
            const Vec2 offset = fromOffset + (toOffset - fromOffset) * eased;
            // Takes back the offset of the last step before adding the new one. With y at 40, 10
            // applied and a new offset of 15, y becomes 45; had something else moved the object to
            // 50, it would become 55. The applied offset outlives a run, so a replay does not add
            // to the previous one.
            object.SetLocalPosition(object.LocalPosition() - run_.appliedOffset + offset);
            run_.appliedOffset = offset;
            break;
        }
    }
}

}  // namespace platform
