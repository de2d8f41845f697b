#pragma once
// The bot of --autoplay. It plays through the same pointer input as a person: whenever no volley is
// in play and the field has settled, it presses near the launch point, drags towards its chosen
// direction over a few frames and releases.
//
// The rule for the direction: of the candidate angles from -75 to 75 degrees in steps of 5, take
// the one whose straight path from the launch point first meets the lowest block (the block closest
// to the dead line); ties go to the angle nearest vertical. A path that meets no block scores worst;
// with no block in reach it shoots straight up.
//
// A turn that runs past kTurnLimit seconds of game time (a ball bouncing flat between the walls) is
// ended with the fast collect, once the whole volley has left.

#include <optional>

#include "platform/engine/Subsystem.h"
#include "platform/engine/Vec2.h"

namespace volley {

class GameView;

class Autoplay : public platform::Subsystem {
public:
    /// Plays the game that `view` shows; the view must outlive the bot (both are the engine's).
    explicit Autoplay(GameView& view) : view_(view) {}

    static constexpr float kTurnLimit = 20.0f;
    static constexpr float kSettleSeconds = 0.9f;
    static constexpr float kAllClearSettleSeconds = 2.9f;

    /// Angle in degrees of the direction to shoot now (positive turns left), or nothing when no
    /// shot should be made.
    std::optional<float> ChooseAngle() const;
    int Shots() const { return shots_; }

    void FrameBegan() override;
    void SceneStarted(platform::Scene& scene) override;

private:
    enum class Phase { Waiting, Dragging, InFlight };

    bool FieldSettled() const;
    void StartDrag(float angle);
    void ContinueDrag();
    platform::Vec2 ScreenPointFor(float angle, float reach) const;
    float ScoreAngle(float angle) const;

    GameView& view_;
    Phase phase_ = Phase::Waiting;
    int dragFrame_ = 0;
    float angle_ = 0.0f;
    double launchedAt_ = 0.0;
    double turnEndedAt_ = 0.0;
    int turnsSeen_ = 0;
    bool fieldWasClear_ = false;
    bool fastCollectUsed_ = false;
    int shots_ = 0;
};

}  // namespace volley
