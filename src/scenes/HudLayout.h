#pragma once
// The game scene's HUD as the scene authors it: the top bar (pause, score, best, gems) under the
// advert banner, the bonus labels and the controls along the bottom edge under the floor line, and
// the game-over, pause, finish-level and notification panels centred over a dim of the field. The
// controls are bound to the HUD manager's actions here.

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace volley {

class ConfigAssets;
class GameSpeed;
class UIManager;

/// The names of the HUD's objects, so that tests and the bot find its controls and panels by name.
/// The screens themselves are handed their parts as pointers by the layout.
struct HudNames {
    static constexpr const char* kPauseButton = "PauseButton";
    static constexpr const char* kPausePanel = "PausePanel";
    static constexpr const char* kResumeButton = "ResumeButton";
    static constexpr const char* kPauseReplayButton = "PauseReplayButton";
    static constexpr const char* kPauseHomeButton = "PauseHomeButton";
    static constexpr const char* kSoundButton = "SoundButton";
    static constexpr const char* kGuideSwitch = "GuideSwitch";
    static constexpr const char* kSpeedUpSwitch = "SpeedUpSwitch";
    static constexpr const char* kSpeedMark = "SpeedMark";
    static constexpr const char* kGameOverPanel = "GameOverPanel";
    static constexpr const char* kGameOverReplayButton = "GameOverReplayButton";
    static constexpr const char* kGameOverHomeButton = "GameOverHomeButton";
    /// The day's challenge only: saves the game's replay under the day and the score.
    static constexpr const char* kSaveReplayButton = "SaveReplayButton";
    static constexpr const char* kContinueButton = "ContinueButton";
    static constexpr const char* kNewBest = "NewBest";
    static constexpr const char* kFinishPopup = "FinishLevelPopup";
    static constexpr const char* kNextLevelButton = "NextLevelButton";
    static constexpr const char* kFinishReplayButton = "FinishReplayButton";
    static constexpr const char* kFinishHomeButton = "FinishHomeButton";
    static constexpr const char* kNotifyPopup = "NotifyPopup";
    static constexpr const char* kFastCollect = "FastCollect";
    static constexpr const char* kFastButton = "FastButton";
    static constexpr const char* kCollectButton = "CollectButton";
    static constexpr const char* kRemoveRowsButton = "Remove3RowButton";
    static constexpr const char* kAdBallButton = "AdBallButton";
    static constexpr const char* kAdGemButton = "AdGemButton";
    static constexpr const char* kScoreText = "Score";
    static constexpr const char* kBestText = "Best";
    static constexpr const char* kGemText = "Gems";
    static constexpr const char* kLevelGoal = "LevelGoal";
    static constexpr const char* kFirstRunHint = "FirstRunHint";
    static constexpr const char* kLevelText = "LevelCount";
    static constexpr const char* kStarTimer = "StarTimer";
};

/// Builds the HUD into the game scene being built and returns its manager. Every name of HudNames
/// is checked at the end: a missing part throws MissingPartError (ScreenParts.h). `deadLine` is the dead
/// line's object, which carries the warning animation; `speed`, the scene's owner of the game speed,
/// is what the HUD and its panels ask to change it. `assets` must outlive the scene.
UIManager& BuildHud(platform::Scene& scene, ConfigAssets& assets, platform::SceneObject& deadLine,
                    GameSpeed& speed);

/// A figure template for every character of the list that has none in the scene yet (see
/// CharacterTemplates.h).
void BuildCharacterTemplates(platform::Scene& scene, ConfigAssets& assets);

}  // namespace volley
