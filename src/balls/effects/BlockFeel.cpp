/*
 * Gives a block its visible reactions: a squash and flash when hit, a burst when broken, and a
 * label colour that stays readable. Frame compares the block's points with shownPoint_ to notice a
 * hit, then advances hitElapsed_, from which ShowHit derives size and flash. Enabled and Disabled
 * both call EndHit, so a block switched off in the middle of a hit does not come back squashed.
 */
#include "balls/effects/BlockFeel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "balls/effects/BurstPool.h"
#include "field/Block.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/time/GameClock.h"

namespace volley {
namespace {

// Undoes the sRGB curve, since luminance weights apply to linear light: a channel of 0.5 becomes
// about 0.214.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(platform::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

}  // namespace

float BlockFeel::ContrastRatio(platform::Color a, platform::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

platform::Color BlockFeel::LabelColorOn(platform::Color background) {
    return ContrastRatio(kLightLabel, background) >= ContrastRatio(kDarkLabel, background) ? kLightLabel
                                                                                           : kDarkLabel;
}

void BlockFeel::RemapReferences(const platform::CloneMap& map) {
    _renderer = map(_renderer);
    flash = map(flash);
    text = map(text);
}

void BlockFeel::Created() {
    block_ = Owner().GetComponent<Block>();
}

void BlockFeel::Enabled() {
    seen_ = false;
    // Starting from the current number keeps a change made while the block was off from counting
    // as a hit.
    shownPoint_ = block_ ? block_->point : 0;
    EndHit();
    FollowTier();
}

void BlockFeel::Frame() {
    seen_ = true;
    if (block_) {
        // Only hits count a block down; a larger number is a new one handed to it.
        if (block_->point < shownPoint_) StartHit();
        shownPoint_ = block_->point;
    }
    if (IsFlashing()) {
        hitElapsed_ += Clock().FrameTime();
        // Asked again because the frame time just added may have finished the hit.
        if (IsFlashing()) {
            ShowHit();
        } else {
            EndHit();
        }
    }
    FollowTier();
}

void BlockFeel::Disabled() {
    // Zero points alone are not enough: a block switched off before its first frame gives no
    // burst.
    const bool broke = seen_ && block_ && block_->point == 0;
    EndHit();
    // Not while the scene closes: the pool may be gone already.
    if (!broke || !bursts || !GetScene().IsRunning() || !_renderer) return;
    const platform::Picture* picture = _renderer->GetPicture();
    bursts->Play(Owner().Position(), picture ? picture->Tinted(_renderer->color) : _renderer->color);
}

void BlockFeel::StartHit() {
    hitElapsed_ = 0.0f;
    if (flash) flash->SetEnabled(true);
    ShowHit();
}

void BlockFeel::ShowHit() {
    const float k = std::clamp(hitElapsed_ / kHitSeconds, 0.0f, 1.0f);
    // Up at once and back over the rest: a knock, not a wobble.
    const float squash = kSquash * std::sin(std::numbers::pi_v<float> * std::sqrt(k));
    // The sine is 0 at both ends and peaks at k = 0.25, where sqrt(k) is 0.5: the block is then
    // widest and flattest, by kSquash each way.
    const platform::Vec2 size = RestingSize().Scaled({1.0f + squash, 1.0f - squash});
    if (_renderer) _renderer->size = size;
    if (flash) {
        flash->size = size;
        // Fades evenly, to 0.75 of kFlashAlpha at k = 0.25, and follows the block's own alpha so
        // that a half-faded block flashes half as strongly.
        flash->color.a = kFlashAlpha * (1.0f - k) * (_renderer ? _renderer->color.a : 1.0f);
    }
}

void BlockFeel::EndHit() {
    // Puts the timer at its end, so no hit is under way until StartHit sets it back to 0.
    hitElapsed_ = kHitSeconds;
    if (_renderer) _renderer->size = RestingSize();
    if (flash) {
        flash->size = RestingSize();
        flash->SetEnabled(false);
    }
}

void BlockFeel::FollowTier() {
    if (!_renderer || !text) return;
    // The contrast is worked out again only when the picture changes, not every frame.
    if (_renderer->picture != tierPicture_) {
        tierPicture_ = _renderer->picture;
        const platform::Picture* picture = _renderer->GetPicture();
        labelColor_ = picture ? LabelColorOn(picture->color) : kLightLabel;
    }
    // The alpha is the label's own fade-in, which runs beside the block's.
    text->color = {labelColor_.r, labelColor_.g, labelColor_.b, text->color.a};
}

platform::Vec2 BlockFeel::RestingSize() const {
    return _renderer ? _renderer->PictureSize() : platform::Vec2{1.0f, 1.0f};
}

}  // namespace volley
