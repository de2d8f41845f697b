#pragma once
// Shows where the next volley starts: a ball in the balls' colour rests at the launch point, with a
// soft halo that breathes, whenever no ball is in play and no volley is being launched.

#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
class SpriteRenderer;
}  // namespace platform

namespace volley {

class RestingBallFeel : public platform::ComponentOf<RestingBallFeel> {
public:
    /// Seconds of game time of one breath of the halo.
    static constexpr float kBreathSeconds = 1.6f;

    /// The resting ball's sprite, on this object.
    platform::SpriteRenderer* ball = nullptr;
    /// The halo's sprite, on a child.
    platform::SpriteRenderer* halo = nullptr;
    /// The launch point; the resting ball stands on it.
    platform::SceneObject* launchPoint = nullptr;
    /// The ball template, whose colour (the selected character's) the resting ball wears.
    platform::SceneObject* ballTemplate = nullptr;

    /// Whether the resting ball is showing.
    bool IsShowing() const;

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Frame() override;

private:
    void Show(bool showing);
    float elapsed_ = 0.0f;
};

}  // namespace volley
