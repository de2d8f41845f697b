/*
 * Runs a pickup's pulse while it is active and its pop at the end. Enabled() resets the phase and
 * seen_, Frame() derives the size from the phase and sets seen_, and Disabled() pops only if a
 * frame ran in between.
 */
#include "balls/effects/PickupFeel.h"

#include <cmath>
#include <numbers>

#include "balls/effects/BurstPool.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/GameClock.h"

namespace volley {

void PickupFeel::RemapReferences(const platform::CloneMap& map) {
    _renderer = map(_renderer);
}

void PickupFeel::Enabled() {
    elapsed_ = 0.0f;
    seen_ = false;
    if (_renderer) _renderer->size = _renderer->PictureSize();
}

void PickupFeel::Frame() {
    seen_ = true;
    elapsed_ = std::fmod(elapsed_ + Clock().FrameTime(), kPulseSeconds);
    if (!_renderer) return;
    // Goes smoothly from 0 to 1 and back, so the phase wraps without a jump: at 0.45 s wave is 1
    // and the size 1.1 times the picture's.
    const float wave = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * elapsed_ / kPulseSeconds);
    _renderer->size = _renderer->PictureSize() * (1.0f + kPulse * wave);
}

void PickupFeel::Disabled() {
    if (_renderer) _renderer->size = _renderer->PictureSize();
    // Not while the scene closes: the pool may be gone already.
    if (!seen_ || !pops || !GetScene().IsRunning()) return;
    const platform::Picture* picture = _renderer ? _renderer->GetPicture() : nullptr;
    pops->Play(Owner().Position(), picture ? picture->Tinted(_renderer->color) : platform::Color{});
}

}  // namespace volley
