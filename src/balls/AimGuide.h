#pragma once
// The aim guide: while the player aims, a dotted line from the launch point along the shot to the
// first wall or block that a ball would touch, and a short stub along the bounce off it. The path is
// the physics layer's own ray query against the field's shapes, widened by the ball's radius, so it
// shows where the first ball of the volley goes. No guide while the aim is refused (the finger
// beyond the turn limit or under the launch point) or while the player has switched it off.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace platform {
class SceneObject;
class SpriteRenderer;
}  // namespace platform

namespace volley {

class ArrowDirection;
class ShotDirection;

/// The guide's path: from the launch point to where the ball's centre stands as it touches the
/// first shape, then along the bounce.
struct AimPath {
    platform::Vec2 start;
    platform::Vec2 contact;
    /// The end of the stub after the bounce.
    platform::Vec2 stubEnd;
    /// The surface normal at the contact, facing the ball.
    platform::Vec2 normal;
};

class AimGuide : public platform::ComponentOf<AimGuide> {
public:
    /// World units between two dots of the line.
    static constexpr float kDotSpacing = 0.28f;
    /// Length of the stub after the first bounce, world units (shorter where it meets a shape).
    static constexpr float kStubLength = 1.1f;
    /// How far the query looks along the shot, world units (more than the field's diagonal).
    static constexpr float kReach = 30.0f;

    /// The aim that the guide follows; authored.
    ArrowDirection* arrow = nullptr;
    /// The shared shot direction; authored.
    ShotDirection* shotDirection = nullptr;
    /// The launch point; authored.
    platform::SceneObject* launchPoint = nullptr;
    /// Radius of a ball, world units; authored from the ball template.
    float ballRadius = 0.1f;
    /// The layers whose shapes the balls bounce off (bit n for layer n); authored.
    std::uint32_t layerMask = 0;
    /// The dots, each on a child object, drawn in order from the launch point; the last one is the
    /// ghost ball at the contact. Authored (the scene makes as many as the longest path needs).
    std::vector<platform::SpriteRenderer*> dots;
    platform::SpriteRenderer* ghost = nullptr;

    /// The player's switch, read from the preference store as the guide starts.
    bool IsOn() const { return on_; }
    /// Turns the guide on or off and stores the choice.
    void SetOn(bool on);
    /// Whether the guide is drawn now.
    bool IsShowing() const { return showing_; }
    /// The path for the shot from `from` along the unit vector `direction`, or nothing when the
    /// shot meets no shape within kReach.
    std::optional<AimPath> PathFor(platform::Vec2 from, platform::Vec2 direction) const;

protected:
    void Started() override;
    void Frame() override;

private:
    void Show(const AimPath& path);
    void Hide();
    /// The nearest distance along `direction` at which the ball's centre touches a shape, and the
    /// normal there.
    std::optional<std::pair<float, platform::Vec2>> Touch(platform::Vec2 from, platform::Vec2 direction,
                                                          float reach) const;

    bool on_ = true;
    bool showing_ = false;
};

}  // namespace volley
