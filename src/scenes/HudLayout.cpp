#include "scenes/HudLayout.h"

#include <functional>
#include <string>

#include "balls/AimGuide.h"
#include "balls/BallCollector.h"
#include "core/GameSpeed.h"
#include "persistence/ConfigAssets.h"
#include "persistence/GameMode.h"
#include "persistence/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "platform/tween/TweenAnimation.h"
#include "scenes/CharacterTemplates.h"
#include "scenes/ScreenParts.h"
#include "screens/AutoAddSoundButton.h"
#include "screens/FirstRunHint.h"
#include "screens/LevelHud.h"
#include "screens/PauseKeys.h"
#include "screens/SettingSwitch.h"
#include "screens/SpeedMark.h"
#include "screens/UIFInishLevel.h"
#include "screens/UIManager.h"
#include "screens/WidgetKit.h"

namespace volley {
namespace {

using platform::SceneObject;
using platform::Vec2;
using N = HudNames;
namespace k = kit;

constexpr float kMargin = kScreenMargin;
constexpr float kPanelWidth = 880.0f;
constexpr int kPanelsOrder = 10;
constexpr int kNotifyOrder = 20;

platform::UIButton& Button(platform::Scene& scene, SceneObject& parent, const char* name, k::ButtonLook look,
                           k::Placement at, std::function<void()> onClick) {
    platform::UIButton& button = k::MakeButton(scene, parent, name, look, at);
    button.AddClickHandler(std::move(onClick));
    return button;
}

/// The level mode's goal where the endless mode's score and best stand: the level with the lines
/// still to come, and the time left for the stars still to be had.
void BuildLevelGoal(platform::Scene& scene, SceneObject& bar) {
    auto& goal = scene.CreateObject(N::kLevelGoal, &bar).AddComponent<LevelHud>();
    goal.Owner().AddComponent<platform::UIElement>().Stretch();
    goal.levelText = &k::MakeCounter(scene, goal.Owner(), N::kLevelText, "", "LINES TO GO",
                                     {{0.0f, 0.5f}, {170.0f, 0.0f}, {300.0f, 110.0f}, {0.0f, 0.5f}});
    goal.linesText = goal.levelText->Owner().Parent()->FindChild("Caption")->GetComponent<platform::UIText>();
    goal.starTimeText = &k::MakeCounter(scene, goal.Owner(), N::kStarTimer, "", "3 STARS IN",
                                        {{0.0f, 0.5f}, {480.0f, 0.0f}, {300.0f, 110.0f}, {0.0f, 0.5f}});
    goal.starText =
        goal.starTimeText->Owner().Parent()->FindChild("Caption")->GetComponent<platform::UIText>();
}

void BuildHudTopBar(platform::Scene& scene, SceneObject& canvas, UIManager& hud, PauseKeys& pause,
                    bool levelMode) {
    SceneObject& bar = BuildTopBar(scene, canvas);
    Button(scene, bar, N::kPauseButton, {"II", "", false, k::TypeSize::kHeading},
           {{0.0f, 0.5f}, {kMargin, 0.0f}, {k::kMinButtonHeight, k::kMinButtonHeight}, {0.0f, 0.5f}},
           [&pause] { pause.Open(); });
    hud.scoreText = &k::MakeCounter(scene, bar, N::kScoreText, "", "SCORE",
                                    {{0.0f, 0.5f}, {170.0f, 0.0f}, {300.0f, 110.0f}, {0.0f, 0.5f}});
    hud.bestScoreText = &k::MakeCounter(scene, bar, N::kBestText, "", "BEST",
                                        {{0.0f, 0.5f}, {480.0f, 0.0f}, {300.0f, 110.0f}, {0.0f, 0.5f}});
    // A level is won by its lines and its time, not by the endless mode's score: its goal takes
    // their place (the score still counts).
    if (levelMode) {
        hud.scoreText->Owner().Parent()->SetActive(false);
        hud.bestScoreText->Owner().Parent()->SetActive(false);
        BuildLevelGoal(scene, bar);
    }
    // The gem counter is itself the offer of gems for a video: a tap on it asks for one.
    BuildGemCounter(scene, bar, N::kAdGemButton,
                    {{1.0f, 0.5f}, {-kMargin, 0.0f}, {250.0f, 120.0f}, {1.0f, 0.5f}}, hud.gemText)
        .AddClickHandler([&hud] { hud.ShowAdsGetGem(); });
}

/// The bottom row, between the dead line and the floor: the two offers on the left, the fast
/// control on the right and a gap in the middle for the figure and the ball at the launch point.
/// Nothing stands over the field, so the lowest line of blocks is never hidden, even when the
/// removal of three rows is offered because a block has reached it.
void BuildBottom(platform::Scene& scene, SceneObject& canvas, UIManager& hud) {
    // Above the launcher's ball count, which is centred on the bottom edge.
    const float rowY = 135.0f;
    const float width = 195.0f;
    const float rowsWidth = 265.0f;
    const float gap = k::kMinButtonGap;
    Button(scene, canvas, N::kAdBallButton, {"+1 Ball", "", false, k::TypeSize::kSmall},
           {{0.0f, 0.0f}, {kMargin, rowY}, {width, k::kMinButtonHeight}, {0.0f, 0.0f}},
           [&hud] { hud.ShowAdsGetBall(); });
    platform::UIButton& rows = Button(
        scene, canvas, N::kRemoveRowsButton, {"-3 rows 5", k::Pictures::kGemIcon, false, k::TypeSize::kSmall},
        {{0.0f, 0.0f}, {kMargin + width + gap, rowY}, {rowsWidth, k::kMinButtonHeight}, {0.0f, 0.0f}},
        [&hud] { hud.Remove3Row(); });
    rows.Owner().SetActive(false);
    hud.delete3RowButton = &rows.Owner();

    // Both fast buttons come and go together: they are one control.
    SceneObject& fast = scene.CreateObject(N::kFastCollect, &canvas);
    auto& box = fast.AddComponent<platform::UIElement>();
    box.SetAnchor({1.0f, 0.0f});
    box.pivot = {1.0f, 0.0f};
    box.size = {2.0f * width + gap, k::kMinButtonHeight};
    box.SetAnchoredPosition({-kMargin, rowY});
    Button(scene, fast, N::kFastButton, {"Speed x3", "", false, k::TypeSize::kSmall},
           {{0.0f, 0.0f}, {0.0f, 0.0f}, {width, k::kMinButtonHeight}, {0.0f, 0.0f}}, [&hud] { hud.Fast(); });
    Button(scene, fast, N::kCollectButton, {"Collect", "", false, k::TypeSize::kSmall},
           {{1.0f, 0.0f}, {0.0f, 0.0f}, {width, k::kMinButtonHeight}, {1.0f, 0.0f}}, [&scene] {
               if (auto* collector = scene.FindComponent<BallCollector>()) collector->FastCollectBall();
           });
    fast.SetActive(false);
    hud.fastCollectButton = &fast;
}

/// "x2" or "x3" in the bottom row left of the figure, while the turn runs faster (the row's offer of
/// three rows, which stands there, goes at the shot). No pointer target.
void BuildSpeedMark(platform::Scene& scene, SceneObject& canvas, GameSpeed& speed) {
    SceneObject& object = scene.CreateObject(N::kSpeedMark, &canvas);
    auto& box = object.AddComponent<platform::UIElement>();
    box.SetAnchor({0.5f, 0.0f});
    box.pivot = {0.5f, 0.0f};
    box.size = {160.0f, 100.0f};
    box.SetAnchoredPosition({-170.0f, 145.0f});
    platform::UIText& label =
        k::MakeLabel(scene, object, "Mark", "x2", k::TypeSize::kHeading,
                     {{0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 100.0f}}, k::Palette::kAccent);
    label.raycastTarget = false;
    label.Owner().SetActive(false);
    auto& mark = object.AddComponent<SpeedMark>();
    mark.gameSpeed = &speed;
    mark.label = &label;
}

/// A panel centred over a dim of its own, both easing in as it opens; the returned panel's parent
/// is the (inactive) root.
platform::UIImage& DimmedPanel(platform::Scene& scene, SceneObject& canvas, const char* name, float height,
                               const char* title) {
    SceneObject& root = scene.CreateObject(name, &canvas);
    root.AddComponent<platform::UIElement>().Stretch();
    platform::UIImage& dim = k::MakeDim(scene, root, "Dim");
    platform::UIImage& panel =
        k::MakePanel(scene, root, "Panel", {{0.5f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, height}});
    k::MakeLabel(scene, panel.Owner(), "Title", title, k::TypeSize::kTitle,
                 {{0.5f, 1.0f}, {0.0f, -40.0f}, {kPanelWidth - 60.0f, 120.0f}, {0.5f, 1.0f}});
    root.SetActive(false);
    k::EaseInOnOpen(panel.Owner(), &dim);
    return panel;
}

/// A switch of one of the player's settings, at `x` of the panel's bottom row `y`.
void SettingButton(platform::Scene& scene, SceneObject& panel, const char* name, const char* caption, float x,
                   float y, std::function<bool()> read, std::function<void(bool)> write) {
    platform::UIButton& button = k::MakeButton(scene, panel, name, {caption, "", false, k::TypeSize::kBody},
                                               {{0.5f, 0.0f}, {x, y}, {370.0f, 130.0f}});
    auto& setting = button.Owner().AddComponent<SettingSwitch>();
    setting.caption = caption;
    if (SceneObject* label = button.Owner().FindChild("Label"))
        setting.label = label->GetComponent<platform::UIText>();
    setting.read = std::move(read);
    setting.write = std::move(write);
    button.AddClickHandler([&setting] { setting.Toggle(); });
}

/// The pause panel's switches: the aim guide and the speed-up of long turns.
void BuildPauseSwitches(platform::Scene& scene, SceneObject& panel, float y, GameSpeed& speed) {
    SettingButton(
        scene, panel, N::kSpeedUpSwitch, "Speed-up", 200.0f, y, [] { return SaveData::IsAutoSpeedUpOn(); },
        [&speed](bool on) {
            SaveData::SetAutoSpeedUp(on);
            speed.SetAutoSpeedUp(on);
        });
    SettingButton(
        scene, panel, N::kGuideSwitch, "Guide", -200.0f, y, [] { return SaveData::IsAimGuideOn(); },
        [&scene](bool on) {
            if (auto* guide = scene.FindComponent<AimGuide>()) {
                guide->SetOn(on);
            } else {
                SaveData::SetAimGuide(on);
            }
        });
}

/// Two buttons side by side at the bottom of a panel: replay on the left, home on the right.
void ReplayAndHome(platform::Scene& scene, SceneObject& panel, UIManager& hud, const char* replay,
                   const char* home, float y) {
    Button(scene, panel, replay, {"Replay", "", false},
           {{0.5f, 0.0f}, {-(190.0f + k::kMinButtonGap / 2.0f), y}, {380.0f, 130.0f}},
           [&hud] { hud.Replay(); });
    Button(scene, panel, home, {"Home", "", false},
           {{0.5f, 0.0f}, {190.0f + k::kMinButtonGap / 2.0f, y}, {380.0f, 130.0f}}, [&hud] { hud.GoHome(); });
}

SceneObject& BuildPausePanel(platform::Scene& scene, SceneObject& canvas, UIManager& hud, PauseKeys& pause,
                             GameSpeed& speed) {
    platform::UIImage& panel = DimmedPanel(scene, canvas, N::kPausePanel, 1180.0f, "PAUSED");
    SceneObject& root = *panel.Owner().Parent();
    Button(scene, panel.Owner(), N::kResumeButton, {"Resume", "", true, k::TypeSize::kHeading},
           {{0.5f, 1.0f}, {0.0f, -400.0f}, {780.0f, 150.0f}}, [&pause] { pause.Close(); });
    // The character's bonuses, refreshed as the panel opens, on a line of their own between the
    // title and the main action.
    hud.ballInfoText = &k::MakeLabel(scene, panel.Owner(), "BallInfo", "", k::TypeSize::kBody,
                                     {{0.5f, 1.0f}, {-210.0f, -200.0f}, {400.0f, 64.0f}, {0.5f, 1.0f}},
                                     k::Palette::kTextDim);
    hud.speedText =
        &k::MakeLabel(scene, panel.Owner(), "SpeedInfo", "", k::TypeSize::kBody,
                      {{0.5f, 1.0f}, {210.0f, -200.0f}, {400.0f, 64.0f}, {0.5f, 1.0f}}, k::Palette::kTextDim);
    // The switches stand under the middle of the panel, which stays clear.
    BuildPauseSwitches(scene, panel.Owner(), 500.0f, speed);
    ReplayAndHome(scene, panel.Owner(), hud, N::kPauseReplayButton, N::kPauseHomeButton, 330.0f);
    BuildSoundButton(scene, panel.Owner(), N::kSoundButton, {{0.5f, 0.0f}, {0.0f, 130.0f}, {380.0f, 130.0f}});
    return root;
}

/// What the game-over panel of the day's challenge adds: the day and the streak under the day's
/// best, and the control that saves the replay.
void AddDailyEnd(platform::Scene& scene, SceneObject& p, UIManager& hud) {
    hud.dailyGameOverText =
        &k::MakeLabel(scene, p, "DailyInfo", "", k::TypeSize::kSmall,
                      {{0.5f, 1.0f}, {0.0f, -560.0f}, {800.0f, 50.0f}, {0.5f, 1.0f}}, k::Palette::kTextDim);
    k::MakeButton(scene, p, N::kSaveReplayButton, {"Save Replay", "", false},
                  {{0.5f, 0.0f}, {0.0f, 290.0f}, {780.0f, 130.0f}});
}

/// "NEW BEST!" on the best score's row, popping in with a little overshoot as the panel opens (in
/// real time: the game stands still under the panel).
SceneObject& BuildNewBestBadge(platform::Scene& scene, SceneObject& panel) {
    platform::UIText& badge =
        k::MakeLabel(scene, panel, N::kNewBest, "NEW BEST!", k::TypeSize::kHeading,
                     {{0.5f, 1.0f}, {0.0f, -560.0f}, {700.0f, 90.0f}, {0.5f, 1.0f}}, k::Palette::kAccent);
    auto& pop = badge.Owner().AddComponent<platform::TweenAnimation>();
    pop.kind = platform::TweenAnimationKind::Scale;
    pop.fromScale = {0.4f, 0.4f};
    pop.toScale = {1.0f, 1.0f};
    pop.duration = 0.35f;
    pop.ease = platform::Ease::OutBack;
    pop.unscaled = true;
    pop.autoplay = true;
    badge.Owner().SetActive(false);
    return badge.Owner();
}

void BuildGameOverPanel(platform::Scene& scene, SceneObject& canvas, UIManager& hud, bool daily) {
    // The day's challenge keeps its own best, shown with the day and the streak where the badge
    // would stand, and offers no continue: the badge and the continue stay hidden there.
    platform::UIImage& panel = DimmedPanel(scene, canvas, N::kGameOverPanel, daily ? 1080.0f : 1150.0f,
                                           daily ? "DAILY OVER" : "GAME OVER");
    SceneObject& p = panel.Owner();
    k::MakeLabel(scene, p, "ScoreCaption", "SCORE", k::TypeSize::kSmall,
                 {{0.5f, 1.0f}, {0.0f, -200.0f}, {600.0f, 44.0f}, {0.5f, 1.0f}}, k::Palette::kTextDim);
    hud.scoreGameOverText =
        &k::MakeLabel(scene, p, "FinalScore", "0", k::TypeSize::kTitle,
                      {{0.5f, 1.0f}, {0.0f, -250.0f}, {700.0f, 120.0f}, {0.5f, 1.0f}}, k::Palette::kAccent);
    k::MakeLabel(scene, p, "BestCaption", daily ? "DAY'S BEST" : "BEST", k::TypeSize::kSmall,
                 {{0.5f, 1.0f}, {0.0f, -400.0f}, {600.0f, 44.0f}, {0.5f, 1.0f}}, k::Palette::kTextDim);
    hud.bestScoreGameOverText = &k::MakeLabel(scene, p, "FinalBest", "0", k::TypeSize::kHeading,
                                              {{0.5f, 1.0f}, {0.0f, -450.0f}, {700.0f, 90.0f}, {0.5f, 1.0f}});
    hud.newBestBadge = &BuildNewBestBadge(scene, p);
    platform::UIButton& again =
        Button(scene, p, N::kContinueButton, {"Continue (video)", "", true, k::TypeSize::kHeading},
               {{0.5f, 0.0f}, {0.0f, 330.0f}, {780.0f, 150.0f}}, [&hud] { hud.ShowAdsContinue(); });
    again.Owner().SetActive(false);
    hud.continueButton = &again.Owner();
    ReplayAndHome(scene, p, hud, N::kGameOverReplayButton, N::kGameOverHomeButton, 120.0f);
    if (daily) AddDailyEnd(scene, p, hud);
    hud.GameOverUI = p.Parent();
}

void BuildFinishPopup(platform::Scene& scene, SceneObject& canvas, UIManager& hud, GameSpeed& speed) {
    platform::UIImage& panel = DimmedPanel(scene, canvas, N::kFinishPopup, 1000.0f, "CLEAR!");
    SceneObject& p = panel.Owner();
    auto& finish = p.Parent()->AddComponent<UIFInishLevel>();
    finish.starOn = k::Pictures::kStarOn;
    finish.starOff = k::Pictures::kStarOff;
    finish.gameSpeed = &speed;
    for (int i = 0; i < 3; ++i) {
        // The middle star stands a little higher, as a crown.
        const Vec2 at{(static_cast<float>(i) - 1.0f) * 200.0f, i == 1 ? -190.0f : -220.0f};
        finish.stars.push_back(&k::MakeStar(scene, p, "Star" + std::to_string(i),
                                            {{0.5f, 1.0f}, at, {160.0f, 160.0f}, {0.5f, 1.0f}})
                                    .Owner());
    }
    finish.levelText = &k::MakeLabel(scene, p, "LevelText", "Level", k::TypeSize::kHeading,
                                     {{0.5f, 1.0f}, {0.0f, -420.0f}, {700.0f, 90.0f}, {0.5f, 1.0f}});
    platform::UIButton& next =
        k::MakeButton(scene, p, N::kNextLevelButton, {"Next Level", "", true, k::TypeSize::kHeading},
                      {{0.5f, 0.0f}, {0.0f, 300.0f}, {780.0f, 150.0f}});
    next.AddClickHandler([&finish] { finish.NextLevel(); });
    // The mode and the level stay as they are while this scene lives (the next level loads the scene
    // again), so whether there is a level after this one is known as the scene is built.
    next.Owner().SetActive(finish.HasNextLevel());
    ReplayAndHome(scene, p, hud, N::kFinishReplayButton, N::kFinishHomeButton, 120.0f);
    hud.finishLevelPopup = p.Parent();
}

/// The first game's hint over the lower field: an arrow rising from above the launch point, over
/// "drag to aim, release to shoot". Neither is a pointer target: the aim goes through them.
void BuildFirstRunHint(platform::Scene& scene, SceneObject& canvas) {
    SceneObject& hint = scene.CreateObject(N::kFirstRunHint, &canvas);
    auto& box = hint.AddComponent<platform::UIElement>();
    box.SetAnchor({0.5f, 0.0f});
    box.pivot = {0.5f, 0.0f};
    box.size = {900.0f, 420.0f};
    box.SetAnchoredPosition({0.0f, 430.0f});
    auto& arrow = scene.CreateObject("HintArrow", &hint).AddComponent<platform::UIImage>();
    arrow.picture = k::Pictures::kHintArrow;
    arrow.color = k::Palette::kAccent;
    arrow.raycastTarget = false;
    arrow.SetAnchor({0.5f, 0.0f});
    arrow.pivot = {0.5f, 0.0f};
    arrow.size = {90.0f, 200.0f};
    arrow.SetAnchoredPosition({0.0f, 0.0f});
    auto& rise = arrow.Owner().AddComponent<platform::TweenAnimation>();
    rise.kind = platform::TweenAnimationKind::PositionOffset;
    rise.fromOffset = {0.0f, 0.0f};
    rise.toOffset = {0.0f, 110.0f};
    rise.duration = 0.9f;
    rise.ease = platform::Ease::InOutSine;
    rise.loops = -1;
    rise.loopType = platform::LoopType::Yoyo;
    rise.unscaled = true;
    platform::UIText& text =
        k::MakeLabel(scene, hint, "HintText", "drag to aim, release to shoot", k::TypeSize::kBody,
                     {{0.5f, 1.0f}, {0.0f, 0.0f}, {900.0f, 64.0f}, {0.5f, 1.0f}});
    text.raycastTarget = false;
    hint.SetActive(false);
    scene.CreateObject("FirstRun").AddComponent<FirstRunHint>().hint = &hint;
}

platform::TweenAnimation& AddDeadLineWarning(SceneObject& deadLine) {
    auto& warning = deadLine.AddComponent<platform::TweenAnimation>();
    warning.kind = platform::TweenAnimationKind::Alpha;
    warning.fromAlpha = 1.0f;
    warning.toAlpha = 0.25f;
    warning.duration = 0.4f;
    warning.loops = -1;
    warning.loopType = platform::LoopType::Yoyo;
    warning.autoplay = false;
    return warning;
}

}  // namespace

void BuildCharacterTemplates(platform::Scene& scene, ConfigAssets& assets) {
    BuildCharacterFigures(scene, assets);
}

UIManager& BuildHud(platform::Scene& scene, ConfigAssets& assets, SceneObject& deadLine, GameSpeed& speed) {
    auto& hud = scene.CreateObject("UIManager").AddComponent<UIManager>();
    hud.playerList = &assets.GetPlayerList();
    hud.gameSpeed = &speed;
    hud._deadLineEffect = &AddDeadLineWarning(deadLine);

    SceneObject& canvas = k::MakeCanvas(scene, "HUD", 0).Owner();
    SceneObject& panels = k::MakeCanvas(scene, "Panels", kPanelsOrder).Owner();
    auto& pause = scene.CreateObject("PauseKeys").AddComponent<PauseKeys>();
    pause.hud = &hud;
    pause.pausePanel = &BuildPausePanel(scene, panels, hud, pause, speed);
    BuildHudTopBar(scene, canvas, hud, pause, assets.GetGameMode().mode == Mode::Level);
    BuildBottom(scene, canvas, hud);
    BuildSpeedMark(scene, canvas, speed);
    BuildFirstRunHint(scene, canvas);
    const GameMode& mode = assets.GetGameMode();
    BuildGameOverPanel(scene, panels, hud, mode.mode == Mode::Endless && mode.daily);
    BuildFinishPopup(scene, panels, hud, speed);
    const k::NotifyPopup notify =
        k::MakeNotifyPopup(scene, k::MakeCanvas(scene, "Notify", kNotifyOrder).Owner(), N::kNotifyPopup);
    hud.notifyPopup = &notify.popup;
    hud.notifyMessage = &notify.message;
    pause.inFront = {hud.GameOverUI, hud.finishLevelPopup, hud.notifyPopup};
    scene.CreateObject("AutoSound").AddComponent<AutoAddSoundButton>();
    RequireParts(scene, "the HUD",
                 {N::kPauseButton,        N::kPausePanel,       N::kResumeButton,    N::kPauseReplayButton,
                  N::kPauseHomeButton,    N::kSoundButton,      N::kGameOverPanel,   N::kGameOverReplayButton,
                  N::kGameOverHomeButton, N::kFinishPopup,      N::kNextLevelButton, N::kFinishReplayButton,
                  N::kFinishHomeButton,   N::kNotifyPopup,      N::kFastCollect,     N::kFastButton,
                  N::kCollectButton,      N::kRemoveRowsButton, N::kAdBallButton,    N::kAdGemButton,
                  N::kScoreText,          N::kBestText,         N::kGemText});
    return hud;
}

}  // namespace volley
