#pragma once
// A numbered block: shows the hits it still needs, counts down on every ball that hits it and
// leaves the field (back to the pool) at zero.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace platform {
class SpriteRenderer;
class TextLabel;
class TweenAnimation;
}  // namespace platform

namespace volley {

class Block : public platform::ComponentOf<Block> {
public:
    static constexpr const char* collisionSound = "BlockCollisionSound2";
    static constexpr float kSmallFont = 43.0f;
    static constexpr float kLargeFont = 55.0f;
    /// How long a phone buzzes when a block breaks (with the sound on).
    static constexpr int kBreakBuzzMilliseconds = 15;

    /// Column in its line, set by the spawner.
    std::int32_t positionInLine = 0;
    /// Hits still needed; 0 means not set yet.
    std::int32_t point = 0;
    platform::SpriteRenderer* _renderer = nullptr;
    platform::TextLabel* text = nullptr;
    /// The appearance animation, played every time the block is handed out.
    platform::TweenAnimation* _animation = nullptr;

    /// Sets the number, its label, the sprite for it and the label's size.
    void SetPoint(std::int32_t _point);

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Created() override;
    void Enabled() override;
    void Started() override;
    void ContactBegan(const platform::Contact& contact) override;
    /// Shows the number that the frame's hits counted down to.
    void Frame() override;

private:
    /// Gives the label, the sprite and the label's size to the number.
    void ShowPoint();

    /// Hits counted the number down since it was last shown. A late game strikes a block several
    /// times a frame: the label and the sprite are made once a frame, before anything is drawn
    /// (and before the block's own feel, added after it, reads the sprite in the same frame).
    bool pointStale_ = false;
    /// The scale of the template this block was copied from; the screen factor applies to it.
    platform::Vec2 initialScale_{1.0f, 1.0f};
};

}  // namespace volley
