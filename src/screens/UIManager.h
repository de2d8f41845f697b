#pragma once
// The game scene's heads-up display and the owner of its panels and popups: it counts the score
// (one point per ball hit on a block), shows the best score, the gems and the selected character's
// bonuses, places the character figure, opens the game-over panel and the finish-level popup, shows
// the fast-collect and remove-three-rows controls when they apply, and carries the actions that the
// HUD's controls are bound to. Everything it learns of play comes over the event bus.

#include <cstdint>
#include <string>

#include "core/GEvent.h"
#include "core/Singleton.h"
#include "persistence/PlayerList.h"

namespace platform {
class SceneObject;
class TweenAnimation;
class UIText;
}  // namespace platform

namespace volley {

class AdsManager;
class GameSpeed;
class GameMode;

class UIManager : public Singleton<UIManager> {
public:
    static constexpr const char* kNotEnoughGem = "Not Enough Gem !";
    static constexpr const char* kAdsNotReady = "Ads Not Ready !";
    static constexpr const char* kNoInternet = "No Internet Connection !";
    /// The gems Remove3Row spends; it asks for one more than that before it agrees.
    static constexpr std::int32_t kRemoveRowsCost = 5;
    static constexpr std::int32_t kRemoveRowsNeeded = 6;
    static constexpr int kRowsRemoved = 3;
    /// How long a phone buzzes at game over (with the sound on).
    static constexpr int kGameOverBuzzMilliseconds = 200;
    /// Where the character figure stands (world units), just under the floor line.
    static constexpr float kCharacterX = 0.0f;
    static constexpr float kCharacterY = -4.36f;

    // Authored with the scene. Labels and objects may be left null; what is missing is skipped.
    platform::UIText* scoreText = nullptr;
    platform::UIText* bestScoreText = nullptr;
    platform::UIText* scoreGameOverText = nullptr;
    platform::UIText* bestScoreGameOverText = nullptr;
    /// The day's challenge only: the day and the streak under its best (the game-over panel's best
    /// is then the day's best); nullptr in a scene without it.
    platform::UIText* dailyGameOverText = nullptr;
    platform::UIText* ballInfoText = nullptr;
    platform::UIText* speedText = nullptr;
    platform::UIText* gemText = nullptr;
    /// Authored inactive.
    platform::SceneObject* delete3RowButton = nullptr;
    /// Authored inactive.
    platform::SceneObject* fastCollectButton = nullptr;
    /// Authored inactive.
    platform::SceneObject* GameOverUI = nullptr;
    /// "NEW BEST!" beside the previous best on the game-over panel, shown when the score beats
    /// it (its own animation pops it in); authored inactive.
    platform::SceneObject* newBestBadge = nullptr;
    /// The game-over panel's offer of a continue for a rewarded video, shown once per game;
    /// authored inactive.
    platform::SceneObject* continueButton = nullptr;
    /// Carries the finish-level popup's component; authored inactive.
    platform::SceneObject* finishLevelPopup = nullptr;
    /// The dead line's warning; authored not to play until started.
    platform::TweenAnimation* _deadLineEffect = nullptr;
    /// The notification popup; authored inactive.
    platform::SceneObject* notifyPopup = nullptr;
    /// The popup's message label.
    platform::UIText* notifyMessage = nullptr;
    /// The characters; set when the scene is authored (the scene is built in code, so it is public).
    PlayerList* playerList = nullptr;
    /// Not owned. The owner of the game speed, which the HUD's actions and the game over ask; null:
    /// the speed is left alone.
    GameSpeed* gameSpeed = nullptr;

    /// The figure shown now (made by this component), or nullptr.
    platform::SceneObject* Character() const { return character; }
    const PlayerSetting& PlayerSelected() const { return playerSelected; }
    /// Whether the last game over beat the best score that stood before this game.
    bool NewBest() const { return newBest_; }
    /// Whether this game has used its continue.
    bool ContinueUsed() const { return continueUsed_; }

    /// The speed bonus as the label shows it: bonus × 100 in float, up to 7 significant digits,
    /// no trailing zeros ("100", "12.5").
    static std::string SpeedPercent(float ballSpeedBonus);

    // --- Actions of the HUD's controls. ---
    /// Three times normal speed until the collector ends the turn.
    void Fast();
    /// Hides the banner and asks for the game speed factor `value` (0 is the pause, 1 normal).
    void SetTimeScale(float value);
    /// Called as the pause panel opens: banner on, and the settings refreshed.
    void EnablePausePanel();
    /// A new game in the same mode; the saved endless game is dropped.
    void Replay();
    /// Saves an endless game in progress and goes to the main menu.
    void GoHome();
    /// The three lowest lines for 5 gems (refused below 6).
    void Remove3Row();
    /// Offers a video for one more ball: "No Internet Connection !" offline, "Ads Not Ready !" within
    /// the interval or when no video is ready.
    void ShowAdsGetBall();
    /// Offers a video for gems, as ShowAdsGetBall does.
    void ShowAdsGetGem();
    /// The game-over panel's continue: a rewarded video, once per game.
    void ShowAdsContinue();
    void ShowNoInternetPopup();
    void ShowNoAdsReadyPopup();

    // --- Listeners, registered before the first frame in this order. ---
    void UpdateScore(const CollisionBlockEvent&);
    void EnableGameOverUI(const GameOverEvent&);
    /// The game-over panel of the day's challenge: its best, the day and the streak.
    void ShowDailyEnd(const GameMode& mode, std::int32_t score);
    void Enable3RowRemove(const CloseGameOverEvent&);
    void Disable3RowRemove(const ShootBallEvent&);
    void ChangeSettingUI(const ChangeSettingEvent&);
    void UpdateGemText(const GemChangeEvent&);
    void EnableFinishLevelUI(const FinishLevel&);
    void ChangeSkinCharacter(const SkinChangeEvent&);
    void EnableFastCollectButton(const FinishSpawnBallEvent&);
    /// The continue was granted: the panel goes and the game runs on at normal speed.
    void ContinueGame(const GameContinueEvent&);

protected:
    void Started() override;
    /// Tells the player, in the notification popup, when their progress has stopped reaching the
    /// disk (once for each time it does; the game goes on, the progress kept in memory).
    void Frame() override;

private:
    void RegisterListeners();
    void ShowBonus(const PlayerSetting& player, const char* ballPrefix);
    void CreateCharacter();
    void Notify(const char* message);
    /// Asks for a rewarded video when the network is up and the interval allows one, and shows
    /// "Ads Not Ready !" when none was ready to show.
    void OfferRewarded(void (AdsManager::*show)());

    platform::SceneObject* character = nullptr;
    PlayerSetting playerSelected;
    bool newBest_ = false;
    bool continueUsed_ = false;
    /// The best score before this game's first game over: a game that goes on after a continue
    /// measures its second game over against it too, not against its own first.
    std::int32_t bestBeforeGame_ = -1;
};

}  // namespace volley
