/*
 * Polls the ball list and the spawner each frame and shows or hides the ball and halo to match.
 * While they show, position and colour are copied afresh, so a moved launch point or recoloured
 * template is followed.
 */
#include "balls/effects/RestingBallFeel.h"

#include <cmath>
#include <numbers>

#include "balls/BallList.h"
#include "balls/BallSpawner.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/GameClock.h"

namespace volley {

void RestingBallFeel::RemapReferences(const platform::CloneMap& map) {
    ball = map(ball);
    halo = map(halo);
}

bool RestingBallFeel::IsShowing() const {
    return ball && ball->IsEnabled();
}

void RestingBallFeel::Frame() {
    const bool ready = BallList::Instance()->activeBalls.empty() && !BallSpawner::isSpawning;
    // Switches the sprites, not the object, so that Frame() keeps running while they are hidden
    // and can show them again.
    Show(ready);
    if (!ready) return;
    if (launchPoint) Owner().SetPosition(launchPoint->Position());
    if (ballTemplate && ball) {
        if (const auto* look = ballTemplate->GetComponent<platform::SpriteRenderer>())
            ball->color = look->color;
    }
    elapsed_ = std::fmod(elapsed_ + Clock().FrameTime(), kBreathSeconds);
    if (halo) {
        const float wave =
            0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * elapsed_ / kBreathSeconds);
        // Size and opacity run opposite ways: at 0 s the scale is 0.85 and alpha 0.55, at 0.8 s
        // they are 1.15 and 0.2.
        halo->Owner().SetScale(platform::Vec2{1.0f, 1.0f} * (0.85f + 0.3f * wave));
        halo->color = ball ? ball->color : platform::Color{};
        halo->color.a = 0.55f - 0.35f * wave;
    }
}

void RestingBallFeel::Show(bool showing) {
    if (ball) ball->SetEnabled(showing);
    if (halo) halo->SetEnabled(showing);
}

}  // namespace volley
