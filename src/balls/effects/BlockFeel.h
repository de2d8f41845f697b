#pragma once
// How a block feels to hit, on top of what the block does: a short white flash and squash on every
// hit, a burst of chips in its colour when it breaks, and a number drawn in whichever of white or
// near-black reads best on the block's tier colour (its fade-in is an animation on the label). Presentation
// only: it changes neither the block's collider nor its number.

#include <cstdint>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace platform {
class SpriteRenderer;
class TextLabel;
}  // namespace platform

namespace volley {

class Block;
class BurstPool;

class BlockFeel : public platform::ComponentOf<BlockFeel> {
public:
    /// Seconds of game time that a hit's flash and squash last.
    static constexpr float kHitSeconds = 0.14f;
    /// How far a hit squashes the block: wider and lower by this share at the peak.
    static constexpr float kSquash = 0.1f;
    /// Opacity of the white flash at the moment of the hit.
    static constexpr float kFlashAlpha = 0.7f;
    /// The two label colours to choose from.
    static constexpr platform::Color kLightLabel{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color kDarkLabel{0.04f, 0.04f, 0.07f, 1.0f};

    /// The block's own sprite (drawn stretched, so that the squash leaves the collider alone).
    platform::SpriteRenderer* _renderer = nullptr;
    /// A white copy of the block's shape over it, shown during a flash.
    platform::SpriteRenderer* flash = nullptr;
    platform::TextLabel* text = nullptr;
    /// Where the chips of a broken block come from; shared by every block of the scene.
    BurstPool* bursts = nullptr;

    /// The contrast ratio of two colours (1 to 21), by their relative luminance; alpha is ignored.
    static float ContrastRatio(platform::Color a, platform::Color b);
    /// The label colour, light or dark, with the higher contrast on `background`.
    static platform::Color LabelColorOn(platform::Color background);

    /// Whether a hit's flash is showing now.
    bool IsFlashing() const { return hitElapsed_ < kHitSeconds; }

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Created() override;
    void Enabled() override;
    void Frame() override;
    void Disabled() override;

private:
    void StartHit();
    /// Squash, flash and label for the time since the hit.
    void ShowHit();
    void EndHit();
    void FollowTier();
    platform::Vec2 RestingSize() const;

    Block* block_ = nullptr;
    std::int32_t shownPoint_ = 0;
    float hitElapsed_ = kHitSeconds;
    /// Has been drawn at least once since it was handed out: a block returned unseen (the line
    /// thinned out, the pool's start copies) does not burst.
    bool seen_ = false;
    std::string tierPicture_;
    platform::Color labelColor_ = kLightLabel;
};

}  // namespace volley
