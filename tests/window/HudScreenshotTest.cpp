// The HUD and its panels drawn offscreen at a short and a tall phone screen: every control and label
// of what is open lies on the screen once it has settled, no two buttons overlap, each panel eases in
// (smaller and over a lighter dim half way, at full size and dim at rest), and the frames, mid-ease
// and at rest, are kept as PNGs in the temporary folder (volley-hud-shots) for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "balls/AimGuide.h"
#include "balls/BallSpawner.h"
#include "core/EventManager.h"
#include "field/BlockManager.h"
#include "persistence/GameMode.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FontFile.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIElementQuery.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"
#include "scenes/HudLayout.h"
#include "scenes/MainGameScene.h"
#include "screens/UIManager.h"
#include "screens/WidgetKit.h"
#include "support/GameHarness.h"
#include "support/LayoutCheck.h"

namespace {

using testing_support::GameHarness;
using testing_support::GameHarnessOptions;

struct HudShot {
    const char* name;
    /// Opens what is to be seen, in a started game scene.
    std::function<void(GameHarness&)> open;
    bool levelMode = false;
    /// The root of the panel or popup that opens; null for the plain HUD.
    const char* root = nullptr;
};

/// Frames of 1/60 s after which an opening panel has settled (its ease takes 0.2 s).
constexpr int kSettleFrames = 15;
/// Frames into the opening, counted from the frame that opens it: 0.1 s, half way.
constexpr int kMidEaseFrames = 6;

struct ShotCase {
    HudShot shot;
    int width;
    int height;
    std::string Name() const {
        return std::string(shot.name) + "At" + std::to_string(width) + "x" + std::to_string(height);
    }
};

GameHarnessOptions Options(const ShotCase& c) {
    GameHarnessOptions options;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    // No advert networks: the start-up interstitial would cover the HUD.
    options.installAdNetworks = [](platform::Engine&) {};
    return options;
}

class HudScreenshotTest : public ::testing::TestWithParam<ShotCase> {
protected:
    HudScreenshotTest() : game(Options(GetParam())) {}

    /// Loads the game scene (in the mode of the shot) and runs two frames.
    void Start() {
        if (GetParam().shot.levelMode) {
            game.Assets().GetGameMode().mode = volley::Mode::Level;
            game.Assets().GetGameMode().levelSelected = 3;
        }
        game.LoadMainGame();
        game.Step(2);
    }

    platform::Image Shot(const std::string& suffix = "") {
        platform::OffscreenRenderer renderer(GetParam().width, GetParam().height, platform::FontFile::Find());
        platform::Image image = renderer.Render(game.Scene());
        const auto folder = std::filesystem::temp_directory_path() / "volley-hud-shots";
        std::filesystem::create_directories(folder);
        platform::PngWriter::Write(image, folder / (GetParam().Name() + suffix + ".png"));
        return image;
    }

    GameHarness game;
};

/// Where the blocks can be, from the ceiling down to the dead line, in screen pixels.
platform::Rect FieldOnScreen(const platform::Scene& scene) {
    const platform::Camera* camera = platform::Camera::Main(scene);
    using L = volley::MainGameLayout;
    const platform::Vec2 top = camera->WorldToScreen({0.0f, L::kCeilingY});
    const platform::Vec2 bottom = camera->WorldToScreen({0.0f, L::kDeadLineY});
    // The whole width: the field spans the screen between its walls.
    return {{0.0f, bottom.y}, {1.0e6f, top.y}};
}

TEST_P(HudScreenshotTest, EveryControlAndLabelIsOnScreenAndNoButtonsOverlap) {
    const ShotCase& c = GetParam();
    Start();
    c.shot.open(game);
    // Controls are measured at rest: a panel still easing in is smaller than it stays.
    game.Step(kSettleFrames);
    const platform::Image image = Shot();
    ASSERT_FALSE(image.Empty());

    const std::vector<testing_support::NamedRect> buttons =
        testing_support::ExpectReadableLayout(game.Scene(), c.width, c.height).reachable;
    // Over the field only a panel may stand: a control of the HUD there would hide the lowest line.
    if (!c.shot.root) {
        const platform::Rect field = FieldOnScreen(game.Scene());
        for (const auto& [name, rect] : buttons) {
            EXPECT_FALSE(testing_support::Overlap(rect, field))
                << "button " << name << " stands over the field";
        }
    }
}

/// The panel of an open root and the dim behind it: the dimmed panels carry both as children, the
/// notification popup is its own dim with the panel as child 0.
struct OpenedPanel {
    platform::SceneObject* panel = nullptr;
    platform::UIImage* dim = nullptr;
};

OpenedPanel FindOpened(platform::Scene& scene, const char* rootName) {
    platform::SceneObject* root = scene.Find(rootName);
    if (!root) return {};
    platform::SceneObject* panel = root->FindChild("Panel");
    platform::SceneObject* dim = root->FindChild("Dim");
    if (!panel) panel = root->Child(0);
    if (!dim) dim = root;
    return {panel, dim->GetComponent<platform::UIImage>()};
}

/// The shots of a panel or popup that opens.
class HudOpeningTest : public HudScreenshotTest {};

TEST_P(HudOpeningTest, APanelEasesInFromSmallerOverAFadingDimAndRestsAtFullSize) {
    const ShotCase& c = GetParam();
    ASSERT_NE(c.shot.root, nullptr);
    Start();
    c.shot.open(game);  // the frame that opens the panel
    const OpenedPanel opened = FindOpened(game.Scene(), c.shot.root);
    ASSERT_NE(opened.panel, nullptr);
    ASSERT_NE(opened.dim, nullptr);
    ASSERT_TRUE(opened.panel->IsActiveInScene());
    const float restingDim = volley::kit::Palette::kDim.a;

    game.Step(kMidEaseFrames - 1);
    ASSERT_FALSE(Shot("MidEase").Empty());
    // Half way in real time, also where the game stands still under the panel.
    EXPECT_GT(opened.panel->Scale().x, volley::kit::Opening::kFromScale + 0.02f);
    EXPECT_LT(opened.panel->Scale().x, 0.99f);
    EXPECT_FLOAT_EQ(opened.panel->Scale().x, opened.panel->Scale().y);
    EXPECT_GT(opened.dim->color.a, 0.1f);
    EXPECT_LT(opened.dim->color.a, restingDim - 0.05f);

    game.Step(kSettleFrames - kMidEaseFrames);
    EXPECT_EQ(opened.panel->Scale(), (platform::Vec2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(opened.dim->color.a, restingDim);
}

void OpenNothing(GameHarness& game) {
    volley::EventManager::Instance()->QueueEvent(volley::ShootBallEvent{});
    game.StepGameSeconds(1.5);
}

/// A block has reached the last line: the removal of three rows is offered, the fast control of
/// the turn before still shows.
void OpenRowsOffer(GameHarness& game) {
    OpenNothing(game);
    volley::EventManager::Instance()->QueueEvent(volley::CloseGameOverEvent{});
    game.Step();
}

/// The player holds an aim 35 degrees to the right: the arrow and the guide to the first block or
/// wall with its stub.
void OpenAimGuide(GameHarness& game) {
    const platform::Vec2 launch = game.Scene().Find("LaunchPoint")->Position();
    const platform::Vec2 direction = platform::Vec2{0.0f, 1.0f}.Rotated(-35.0f);
    game.PressAt(launch + direction * 0.8f);
    for (float reach : {1.4f, 2.0f, 2.6f}) game.DragTo(launch + direction * reach);
    ASSERT_TRUE(game.Scene().FindComponent<volley::AimGuide>()->IsShowing());
}

/// A volley of 40 shot with a drag, 2.05 s on: sped up to "x2" (and to "x3" by the time the shot
/// is taken, after the settle frames), with the balls still to leave counted beside the launch point.
void OpenSpeedMark(GameHarness& game) {
    volley::BallSpawner::Instance()->AddMoreBall(30);
    const platform::Vec2 launch = game.Scene().Find("LaunchPoint")->Position();
    const platform::Vec2 direction = platform::Vec2{0.0f, 1.0f}.Rotated(20.0f);
    game.Swipe(launch + direction * 0.8f, launch + direction * 2.6f);
    game.Step(123);
    ASSERT_TRUE(game.Scene().Find(volley::HudNames::kSpeedMark)->FindChild("Mark")->IsActiveInScene());
    ASSERT_TRUE(volley::BallSpawner::isSpawning);
}

void OpenPause(GameHarness& game) {
    ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), volley::HudNames::kPauseButton));
    game.Step();
}

void OpenGameOver(GameHarness& game) {
    volley::BlockManager::Instance()->score = 1234;
    volley::EventManager::Instance()->QueueEvent(volley::GameOverEvent{});
    game.Step();
}

/// A record game: "NEW BEST!" beside the best that it beat, and the offer of a continue.
void OpenNewBest(GameHarness& game) {
    volley::SaveData::SetBestScore(1020);
    volley::BlockManager::Instance()->score = 1287;
    volley::EventManager::Instance()->QueueEvent(volley::GameOverEvent{});
    game.Step();
}

void OpenFinish(GameHarness& game) {
    volley::EventManager::Instance()->QueueEvent(volley::FinishLevel(2));
    game.Step();
}

void OpenNotify(GameHarness& game) {
    volley::UIManager::Instance()->ShowNoInternetPopup();
    game.Step();
}

std::vector<ShotCase> Cases(bool panelsOnly) {
    using N = volley::HudNames;
    const HudShot shots[] = {{"Play", OpenNothing},
                             {"RowsOffer", OpenRowsOffer},
                             {"AimGuide", OpenAimGuide},
                             {"LevelHud", OpenNothing, true},
                             {"SpeedMark", OpenSpeedMark},
                             {"Pause", OpenPause, false, N::kPausePanel},
                             {"GameOver", OpenGameOver, false, N::kGameOverPanel},
                             {"NewBest", OpenNewBest, false, N::kGameOverPanel},
                             {"Finish", OpenFinish, true, N::kFinishPopup},
                             {"Notify", OpenNotify, false, N::kNotifyPopup}};
    std::vector<ShotCase> cases;
    for (const HudShot& shot : shots) {
        if (panelsOnly && !shot.root) continue;
        cases.push_back({shot, 720, 1280});
        cases.push_back({shot, 1080, 2340});
        // The browser's phone: 390 x 844 CSS pixels drawn at 2 pixels each.
        cases.push_back({shot, 780, 1688});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, HudScreenshotTest, ::testing::ValuesIn(Cases(false)),
                         [](const auto& info) { return info.param.Name(); });
INSTANTIATE_TEST_SUITE_P(Panels, HudOpeningTest, ::testing::ValuesIn(Cases(true)),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
