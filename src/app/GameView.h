#pragma once
// What the app layer (the bot, the run limits, the state report) reads of the game in play: the
// grid, the collector, the launcher and the ball list of the active scene, looked up once when a
// scene starts rather than by a scan of every component each time they are asked for (a late game
// holds hundreds of balls, and the bot and the limits ask several times a frame).
//
// The handles are dropped when a scene unloads and read as absent once their objects are gone, so
// nothing points into a scene that has been replaced.
//
// It also finds the HUD's panels and controls by the names the layout gives them (what a player
// sees on screen), and counts the hits on blocks as the scene's event bus delivers them, so that a
// run can be checked against its score.

#include <optional>
#include <string_view>

#include "balls/BallCollector.h"
#include "balls/BallList.h"
#include "balls/BallSpawner.h"
#include "field/BlockManager.h"
#include "field/BlockSpawner.h"
#include "platform/engine/Object.h"
#include "platform/engine/Subsystem.h"
#include "platform/engine/Vec2.h"

namespace platform {
class SceneObject;
class UIButton;
}  // namespace platform

namespace volley {

struct CollisionBlockEvent;

class GameView : public platform::Subsystem {
public:
    /// The active scene's grid, or nullptr when it has none (or its object is not active).
    const BlockManager* Grid() const;
    /// The active scene's ball collector, or nullptr.
    const BallCollector* Collector() const;
    /// The active scene's ball launcher, or nullptr.
    const BallSpawner* Launcher() const;
    /// The active scene's line spawner, or nullptr.
    const BlockSpawner* Spawner() const;

    /// The game is over or the level is finished.
    bool PlayEnded() const;
    /// Turns ended so far in this scene; 0 without a collector.
    int TurnsEnded() const;
    /// Seconds of game time from the start of the level timer to the end of play (the finish or the
    /// game over, as first seen at the start of a frame), or to now while the game goes on; 0
    /// without a grid. A finished level's stars were worked out from this time, within a frame.
    double PlayTime() const;
    /// A volley is being launched or a ball is still on the field.
    bool VolleyInPlay() const;
    /// The field counts as clear (no log line is written); false without a grid.
    bool FieldIsClear() const;
    /// Where the balls leave from, in world units; nothing without a launcher.
    std::optional<platform::Vec2> LaunchPoint() const;

    /// The HUD's panel or popup open now by name: "Notify" (it sits above the others), "GameOver",
    /// "FinishLevel", "Pause"; empty when none is open.
    std::string_view OpenPanel() const;
    /// The button on the HUD object named `name` (a HudNames name) while it is on screen, or
    /// nullptr. "Close" names the notification popup's close control.
    platform::UIButton* ShownControl(std::string_view name) const;
    /// A full-screen advert covers the game (its time stands still and its input is withheld).
    bool FullScreenAdvertUp() const;
    /// Hits on blocks delivered by the event bus in this scene.
    long long BlockHits() const { return blockHits_; }

    /// The one thing the view does rather than reads: the fast collect, as the HUD's control does
    /// it. Nothing without a collector.
    void FastCollect();

    void FrameBegan() override;
    void SceneStarted(platform::Scene& scene) override;
    void SceneUnloaded() override;

private:
    void CountHit(const CollisionBlockEvent&);

    platform::Ref<BlockManager> grid_;
    platform::Ref<BallCollector> collector_;
    platform::Ref<BallSpawner> launcher_;
    platform::Ref<BlockSpawner> spawner_;
    platform::Ref<BallList> balls_;
    platform::Ref<platform::SceneObject> gameOver_;
    platform::Ref<platform::SceneObject> finish_;
    platform::Ref<platform::SceneObject> pause_;
    platform::Ref<platform::SceneObject> notify_;
    platform::Ref<platform::SceneObject> notifyClose_;
    platform::Ref<platform::SceneObject> removeRows_;
    platform::Ref<platform::SceneObject> adBall_;
    platform::Ref<platform::SceneObject> collect_;
    platform::Ref<platform::SceneObject> saveReplay_;
    long long blockHits_ = 0;
    /// Game time at which the end of play was first seen; below 0 while the game goes on.
    double endedAt_ = -1.0;
};

}  // namespace volley
