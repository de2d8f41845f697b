// The HUD and its panels drawn offscreen at a short and a tall phone screen: every control and label
// of what is open lies on the screen once it has settled, no two buttons overlap, each panel eases in
// (smaller and over a lighter dim half way, at full size and dim at rest), and the frames, mid-ease
// and at rest, are kept as PNGs in the temporary folder (volley-hud-shots) for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "field/BlockManager.h"
#include "persistence/GameMode.h"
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

bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
           b.min.y < a.max.y - 0.5f;
}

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

    const platform::Rect screen{{0.0f, 0.0f}, {static_cast<float>(c.width), static_cast<float>(c.height)}};
    std::vector<std::pair<std::string, platform::Rect>> buttons;
    int texts = 0;
    for (platform::UIElement* element : platform::UIElementQuery::InDrawOrder(game.Scene())) {
        const std::string& name = element->Owner().Name();
        if (auto* text = dynamic_cast<platform::UIText*>(element); text && !text->text.empty()) {
            ++texts;
            EXPECT_TRUE(Inside(text->ScreenRect(), screen)) << "label " << name << " leaves the screen";
            EXPECT_GE(text->ScreenFontSize(), 20.0f) << "label " << name << " is too small to read";
        }
        if (element->Owner().GetComponent<platform::UIButton>() &&
            element->Owner().GetComponent<platform::UIElement>() == element) {
            EXPECT_TRUE(Inside(element->ScreenRect(), screen)) << "button " << name << " leaves the screen";
            EXPECT_GE(element->ScreenRect().max.y - element->ScreenRect().min.y,
                      120.0f * c.width / 1080.0f - 0.5f)
                << "button " << name << " is a small touch target";
            buttons.emplace_back(name, element->ScreenRect());
        }
    }
    EXPECT_GT(texts, 3);
    // Over the field only a panel may stand: a control of the HUD there would hide the lowest line.
    if (!c.shot.root) {
        const platform::Rect field = FieldOnScreen(game.Scene());
        for (const auto& [name, rect] : buttons) {
            EXPECT_FALSE(Overlap(rect, field)) << "button " << name << " stands over the field";
        }
    }
    // Buttons of the HUD under an open panel are covered by its dim; only those of one layer count.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(Overlap(buttons[i].second, buttons[j].second))
                << buttons[i].first << " overlaps " << buttons[j].first;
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

void OpenPause(GameHarness& game) {
    ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), volley::HudNames::kPauseButton));
    game.Step();
}

void OpenGameOver(GameHarness& game) {
    volley::BlockManager::Instance()->score = 1234;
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
                             {"Pause", OpenPause, false, N::kPausePanel},
                             {"GameOver", OpenGameOver, false, N::kGameOverPanel},
                             {"Finish", OpenFinish, true, N::kFinishPopup},
                             {"Notify", OpenNotify, false, N::kNotifyPopup}};
    std::vector<ShotCase> cases;
    for (const HudShot& shot : shots) {
        if (panelsOnly && !shot.root) continue;
        cases.push_back({shot, 720, 1280});
        cases.push_back({shot, 1080, 2340});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, HudScreenshotTest, ::testing::ValuesIn(Cases(false)),
                         [](const auto& info) { return info.param.Name(); });
INSTANTIATE_TEST_SUITE_P(Panels, HudOpeningTest, ::testing::ValuesIn(Cases(true)),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
