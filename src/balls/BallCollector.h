#pragma once
// The bottom of the field: every ball that reaches it is put at rest; the last one ends the turn,
// and in the level mode a clear field with every line spawned finishes the level. A field that is
// empty while the volley is still leaving (a ball came straight back before the next one left, as a
// fast turn's long frames make likelier) ends no turn: the turn ends with the volley's last ball.

#include "core/GEvent.h"
#include "platform/engine/Component.h"

namespace volley {

class Ball;
class GameSpeed;

class BallCollector : public platform::ComponentOf<BallCollector> {
public:
    /// Seconds of game time a fast-collect glide takes.
    static constexpr float kGlideSeconds = 0.5f;

    /// Not owned. Told when a turn ends (back to normal speed); null: the speed is left alone.
    GameSpeed* gameSpeed = nullptr;

    /// Takes one ball off the field; ends the turn when it was the last one and the volley has left.
    void Collect(Ball& ballCollect);
    /// Listener: the whole volley has left; ends the turn if its balls are all back already.
    void VolleyLeft(const FinishSpawnBallEvent&);
    /// Glides every ball on the field to the collector and collects it. A second call in the same
    /// turn does nothing: the glides under way would otherwise collect each ball twice.
    void FastCollectBall();

    /// Turns ended since the scene started (for tools that stop after a number of turns).
    int TurnsEnded() const { return turnsEnded_; }
    /// Whether this scene's level has been finished.
    bool LevelFinished() const { return levelFinished_; }
    bool IsFastCollecting() const { return fastCollecting_; }

protected:
    void Started() override;
    void ContactBegan(const platform::Contact& contact) override;

private:
    void EndTurn();

    int turnsEnded_ = 0;
    bool levelFinished_ = false;
    bool fastCollecting_ = false;
    /// The field went empty while the volley was still leaving.
    bool emptiedDuringVolley_ = false;
};

}  // namespace volley
