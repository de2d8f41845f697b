/*
 * Keeps the game scene's display in step with play. Startup registers the bus listeners, fills the
 * labels and places the character; after that, events drive the score, the panels and the buttons,
 * while the HUD's controls call the action methods directly. The score lives on the grid, gems and
 * best score in the saved data, and the labels are rewritten from those. Actions that change gems
 * or settings queue an event instead of touching the labels, so that other listeners hear of it
 * too.
 */
#include "screens/UIManager.h"

#include <cstdio>

#include "ads/AdsManager.h"
#include "core/EventManager.h"
#include "core/GameSpeed.h"
#include "core/SaturatingInt.h"
#include "field/BlockManager.h"
#include "persistence/DailyChallenge.h"
#include "persistence/GameMode.h"
#include "persistence/SaveData.h"
#include "persistence/SelectedCharacter.h"
#include "platform/audio/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/UIText.h"
#include "platform/tween/TweenAnimation.h"

namespace volley {
namespace {

void SetText(platform::UIText* label, const std::string& text) {
    if (label) label->text = text;
}

void SetActive(platform::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

std::string UIManager::SpeedPercent(float ballSpeedBonus) {
    const float percent = ballSpeedBonus * 100.0f;
    char buffer[48];
    // %g drops trailing zeros and the point; 7 digits is what a float holds.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(percent));
    return buffer;
}

void UIManager::Started() {
    RegisterListeners();
    // Unlike the labels and scene objects, playerList is used without a null test, so it must be
    // set before this component starts.
    playerSelected = SelectedCharacter(*playerList);
    SetText(bestScoreText, std::to_string(SaveData::GetBestScore()));
    ShowBonus(playerSelected, "Ball Bonus +");
    SetText(gemText, std::to_string(SaveData::GetGem()));
    // The grid's enable step has run: a resumed game's score is already restored.
    SetText(scoreText, std::to_string(BlockManager::Instance()->score));
    CreateCharacter();
    AdsManager* ads = AdsManager::Instance();
    ads->HideBanner();
    ads->ShowFullAd();
}

void UIManager::RegisterListeners() {
    EventManager* bus = EventManager::Instance();
    bus->AddListener(EventDelegate<CollisionBlockEvent>(this, &UIManager::UpdateScore));
    bus->AddListener(EventDelegate<GameOverEvent>(this, &UIManager::EnableGameOverUI));
    bus->AddListener(EventDelegate<CloseGameOverEvent>(this, &UIManager::Enable3RowRemove));
    bus->AddListener(EventDelegate<ShootBallEvent>(this, &UIManager::Disable3RowRemove));
    bus->AddListener(EventDelegate<ChangeSettingEvent>(this, &UIManager::ChangeSettingUI));
    bus->AddListener(EventDelegate<GemChangeEvent>(this, &UIManager::UpdateGemText));
    bus->AddListener(EventDelegate<FinishLevel>(this, &UIManager::EnableFinishLevelUI));
    bus->AddListener(EventDelegate<SkinChangeEvent>(this, &UIManager::ChangeSkinCharacter));
    bus->AddListener(EventDelegate<FinishSpawnBallEvent>(this, &UIManager::EnableFastCollectButton));
    bus->AddListener(EventDelegate<GameContinueEvent>(this, &UIManager::ContinueGame));
}

// Both callers show the same numbers under a different ball prefix: a ballBonus of 2 reads "Ball
// Bonus +2" at the start and "Ball +2" after a settings change. A ballSpeedBonus of 0.25 reads
// "Speed +25%".
void UIManager::ShowBonus(const PlayerSetting& player, const char* ballPrefix) {
    SetText(ballInfoText, ballPrefix + std::to_string(player.ballBonus));
    SetText(speedText, "Speed +" + SpeedPercent(player.ballSpeedBonus) + "%");
}

void UIManager::CreateCharacter() {
    platform::Scene& scene = GetScene();
    const platform::SceneObject* figure = scene.FindTemplate(playerSelected.template_);
    if (figure == nullptr) {
        platform::Log::Info("no character template : " + playerSelected.template_);
        // ChangeSkinCharacter may just have destroyed the old figure. Without this reset the
        // pointer would go stale and the next skin change would destroy it again.
        character = nullptr;
        return;
    }
    character = &scene.Instantiate(*figure, {kCharacterX, kCharacterY});
}

void UIManager::UpdateScore(const CollisionBlockEvent&) {
    BlockManager* grid = BlockManager::Instance();
    // The sum stops at the top of its range. Wrapping round to a negative number would make a
    // record score lose against the best.
    grid->score = SaturatingAdd(grid->score, 1);
    SetText(scoreText, std::to_string(grid->score));
}

void UIManager::EnableGameOverUI(const GameOverEvent&) {
    // The dead line has asked for the game-over interstitial already (it sends this event); a second
    // request here would put two full-screen adverts in a row in front of the player.
    const std::int32_t score = BlockManager::Instance()->score;
    const GameMode* mode = BlockManager::Instance()->gameMode;
    if (SaveData::IsSoundOn()) {
        if (auto* sound = GetEngine().Get<platform::SoundManager>())
            sound->Vibrate(kGameOverBuzzMilliseconds);
    }
    // The day's challenge leaves here, before the endless best is read or written and before the
    // continue button is switched on.
    if (mode && mode->daily) {
        ShowDailyEnd(*mode, score);
        return;
    }
    // -1 means that no game over has happened yet. With a stored best of 10, a first game over at
    // 15 keeps 10 here and stores 15. After a continue, a second one at 20 stores 20 but is still
    // compared with 10, and the panel still shows 10 as the previous best.
    if (bestBeforeGame_ < 0) bestBeforeGame_ = SaveData::GetBestScore();
    const std::int32_t best = bestBeforeGame_;
    if (score > SaveData::GetBestScore()) SaveData::SetBestScore(score);
    // An equal score is not a new best.
    newBest_ = score > best;
    if (newBest_) {
        platform::Log::Info("new best : " + std::to_string(score));
        SetText(bestScoreText, std::to_string(score));
    }
    SetText(scoreGameOverText, std::to_string(score));
    SetText(bestScoreGameOverText, std::to_string(best));
    if (gameSpeed) gameSpeed->GameOver();
    SetActive(newBestBadge, newBest_);
    SetActive(continueButton, !continueUsed_);
    SetActive(GameOverUI, true);
}

// Called by EnableGameOverUI, not registered on the bus. The attempt is handed in before the best
// and the streak are read, so both are read after it. A practice run is not handed in, and its
// line starts with "practice".
void UIManager::ShowDailyEnd(const GameMode& mode, std::int32_t score) {
    // The day's challenge keeps its own best: the endless game's best is another game's.
    if (mode.dailyCounted) DailyChallenge::EndAttempt(mode.dailyDay, score);
    SetText(scoreGameOverText, std::to_string(score));
    SetText(bestScoreGameOverText, std::to_string(DailyChallenge::BestOf(mode.dailyDay)));
    const std::int32_t streak = DailyChallenge::Streak();
    SetText(dailyGameOverText, (mode.dailyCounted ? "" : "practice  ") +
                                   DailyChallenge::DateText(mode.dailyDay) + "  streak " +
                                   std::to_string(streak) + (streak == 1 ? " day" : " days"));
    if (gameSpeed) gameSpeed->GameOver();
    SetActive(GameOverUI, true);
}

void UIManager::Enable3RowRemove(const CloseGameOverEvent&) {
    SetActive(delete3RowButton, true);
    if (_deadLineEffect) _deadLineEffect->Play();
}

// Ends what the previous turn offered: both buttons go until their own events show them again.
void UIManager::Disable3RowRemove(const ShootBallEvent&) {
    // The interstitials wait for the player to have played.
    AdsManager::Instance()->PlayerShot();
    SetActive(fastCollectButton, false);
    SetActive(delete3RowButton, false);
    if (_deadLineEffect) {
        // Restart comes first so that the warning rests at its beginning; Pause alone would leave
        // it stopped part way.
        _deadLineEffect->Restart();
        _deadLineEffect->Pause();
    }
}

// Reads the selection afresh for the labels but leaves playerSelected and the figure alone; those
// change only with SkinChangeEvent. A change of character therefore needs both events.
void UIManager::ChangeSettingUI(const ChangeSettingEvent&) {
    ShowBonus(SelectedCharacter(*playerList), "Ball +");
}

void UIManager::UpdateGemText(const GemChangeEvent&) {
    SetText(gemText, std::to_string(SaveData::GetGem()));
}

void UIManager::EnableFinishLevelUI(const FinishLevel&) {
    AdsManager::Instance()->ShowFullAd();
    SetActive(finishLevelPopup, true);
}

void UIManager::ChangeSkinCharacter(const SkinChangeEvent&) {
    // Must come before CreateCharacter, which takes the template name from playerSelected.
    playerSelected = SelectedCharacter(*playerList);
    if (character) GetScene().Destroy(*character);
    CreateCharacter();
}

void UIManager::EnableFastCollectButton(const FinishSpawnBallEvent&) {
    SetActive(fastCollectButton, true);
}

void UIManager::ContinueGame(const GameContinueEvent&) {
    // Set when the continue is granted, not when its button is tapped, so a video that grants
    // nothing leaves the offer open.
    continueUsed_ = true;
    SetActive(continueButton, false);
    SetActive(GameOverUI, false);
    if (gameSpeed) gameSpeed->Resume();
}

void UIManager::Fast() {
    if (gameSpeed) gameSpeed->Fast();
}

// Replay and GoHome also come through here with 1, so leaving from a pause (factor 0) asks for
// normal speed before the next scene is loaded, and takes the pause panel's banner away.
void UIManager::SetTimeScale(float value) {
    AdsManager::Instance()->HideBanner();
    if (gameSpeed) gameSpeed->Choose(value);
}

// Does not stop the game itself. Where SetTimeScale(0) is called as well, it has to run first,
// since it hides the banner requested here.
void UIManager::EnablePausePanel() {
    AdsManager::Instance()->RequestBanner();
    EventManager::Instance()->QueueEvent(ChangeSettingEvent{});
}

void UIManager::Replay() {
    SetTimeScale(1.0f);
    // The endless game kept is not the day's challenge, which is never saved.
    const GameMode* mode = BlockManager::Instance()->gameMode;
    // A missing mode asset counts as not being the day's challenge, so the save is dropped then
    // too.
    if (!mode || !mode->daily) SaveData::RemoveSaveLevel();
    GetEngine().LoadScene("MainGame");
}

void UIManager::GoHome() {
    SetTimeScale(1.0f);
    // Saved before the load is asked for, while this scene's grid is still the current one.
    BlockManager::Instance()->Save();
    GetEngine().LoadScene("MainMenu");
}

void UIManager::Remove3Row() {
    // The test and the payment are one call: 6 gems pass and leave 1, while 5 are refused although
    // they would cover the cost. Nothing is removed unless the payment went through.
    if (!SaveData::SpendGemIfAtLeast(kRemoveRowsNeeded, kRemoveRowsCost)) {
        Notify(kNotEnoughGem);
        return;
    }
    BlockManager::Instance()->RemoveLastLines(kRowsRemoved);
    SetActive(delete3RowButton, false);
    // UpdateGemText rewrites the balance when this event arrives.
    EventManager::Instance()->QueueEvent(GemChangeEvent{});
}

// The shared gate for the three video offers, which differ only in the method passed as `show`.
// The network is tested first, then the interval, and either refusal ends with its notice before
// any video is asked for. Readiness is read before the call because the call itself may change it.
void UIManager::OfferRewarded(void (AdsManager::*show)()) {
    if (!SaveData::IsHasInternet()) {
        ShowNoInternetPopup();
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads->isCanShowAds()) {
        ShowNoAdsReadyPopup();
        return;
    }
    // Asked all the same: without a video the ad manager starts a new load. The tap is answered
    // either way, by the video or by the notice.
    const bool ready = ads->IsRewardedVideoReady();
    (ads->*show)();
    if (!ready) ShowNoAdsReadyPopup();
}

void UIManager::ShowAdsGetBall() {
    OfferRewarded(&AdsManager::ShowRewardedBallAd);
}

void UIManager::ShowAdsGetGem() {
    OfferRewarded(&AdsManager::ShowRewardedGemAd);
}

void UIManager::ShowAdsContinue() {
    // Backs up the hidden button: once a continue is used, no further video is asked for.
    if (continueUsed_) return;
    OfferRewarded(&AdsManager::ShowRewardedContinueAd);
}

void UIManager::ShowNoAdsReadyPopup() {
    platform::Log::Info("Ads not ready");
    Notify(kAdsNotReady);
}

void UIManager::ShowNoInternetPopup() {
    Notify(kNoInternet);
}

void UIManager::Frame() {
    // Asked every frame, as a failed save is not announced on the bus; an empty string means there
    // is nothing to tell.
    const std::string problem = SaveData::TakeSaveProblem();
    if (!problem.empty()) Notify(problem.c_str());
}

// All notices share one popup, so a later message replaces the one showing. Without the popup the
// label is not written either.
void UIManager::Notify(const char* message) {
    if (!notifyPopup) return;
    SetText(notifyMessage, message);
    notifyPopup->SetActive(true);
}

}  // namespace volley
