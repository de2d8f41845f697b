// The main menu, the level select screen and the shop over the menu, drawn offscreen at a short and
// a tall phone screen: the layout checks every screen passes, plus the menu's own (the title above
// the choices, the endless game as the main action), and the frames kept as PNGs in the temporary
// folder (volley-menu-shots) for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "persistence/XmlSerializer.h"
#include "platform/engine/Scene.h"
#include "platform/files/DataFolder.h"
#include "platform/render/FontFile.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ShopLayout.h"
#include "support/GameHarness.h"
#include "support/LayoutCheck.h"

namespace window_tests {
namespace {

using testing_support::GameHarness;
using testing_support::GameHarnessOptions;
using volley::SaveData;

/// A quarter of a second: every panel has settled.
constexpr int kSettleFrames = 15;

struct MenuShot {
    const char* name;
    const char* scene;
    /// Stores progress before the scene loads.
    std::function<void()> progress;
    /// Opens what is to be seen once the scene runs.
    std::function<void(GameHarness&)> open;
};

struct MenuCase {
    MenuShot shot;
    int width;
    int height;
    std::string Name() const {
        return std::string(shot.name) + "At" + std::to_string(width) + "x" + std::to_string(height);
    }
};

GameHarnessOptions Options(const MenuCase& c) {
    GameHarnessOptions options;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    return options;
}

class MenuScreenshotTest : public ::testing::TestWithParam<MenuCase> {
protected:
    MenuScreenshotTest() : game(Options(GetParam())) {}

    platform::Image Shot() {
        platform::OffscreenRenderer renderer(GetParam().width, GetParam().height, platform::FontFile::Find());
        platform::Image image = renderer.Render(game.Scene());
        const auto folder = std::filesystem::temp_directory_path() / "volley-menu-shots";
        std::filesystem::create_directories(folder);
        platform::PngWriter::Write(image, folder / (GetParam().Name() + ".png"));
        return image;
    }

    GameHarness game;
};

platform::Rect RectOf(const platform::Scene& scene, const char* name) {
    return scene.Find(name)->GetComponent<platform::UIElement>()->ScreenRect();
}

TEST_P(MenuScreenshotTest, EveryControlAndLabelIsOnScreenReadableAndFree) {
    const MenuCase& c = GetParam();
    if (c.shot.progress) c.shot.progress();
    game.LoadGameScene(c.shot.scene);
    game.Step(2);
    if (c.shot.open) c.shot.open(game);
    game.Step(kSettleFrames);
    ASSERT_FALSE(Shot().Empty());
    const testing_support::LayoutSeen seen =
        testing_support::ExpectReadableLayout(game.Scene(), c.width, c.height);
    EXPECT_GE(seen.reachable.size(), 3u);
    if (std::string(c.shot.scene) == volley::MainMenuNames::kSceneName && !c.shot.open) {
        using M = volley::MainMenuNames;
        EXPECT_GT(RectOf(game.Scene(), "Title").min.y, RectOf(game.Scene(), M::kEndlessButton).max.y)
            << "the title stands below the choices";
        EXPECT_GT(RectOf(game.Scene(), M::kEndlessButton).min.y, RectOf(game.Scene(), M::kLevelsButton).max.y)
            << "the endless game is not the first choice";
    }
}

void OpenShop(GameHarness& game) {
    ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), volley::MainMenuNames::kShopButton));
}

void OpenAccessories(GameHarness& game) {
    OpenShop(game);
    game.Step(2);
    ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), volley::ShopNames::kAccessoriesTab));
}

void SecondPage(GameHarness& game) {
    ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), volley::LevelSelectNames::kNextPage));
}

/// Levels 1 to 6 finished with one, two or three stars; the seventh open.
void SomeProgress() {
    for (int level = 1; level <= 6; ++level) {
        SaveData::UnlockNewLevel();
        SaveData::SetStarLevel(level, 1 + level % 3);
    }
    SaveData::AddGem(30);
}

/// An endless game saved with a score of 1,287: the endless button says it will continue.
void SavedGame() {
    volley::LevelData record;
    record.lines.push_back({{volley::PoolID::Block, 2, 14}});
    record.userPoint = 1287;
    record.amountBalls = 14;
    record.numberOfBalls = 16;
    std::ofstream(platform::DataFolder::Path() / "SavedLevel.xml")
        << volley::XmlSerializer::Serialize(record);
    SaveData::AddSaveLevel();
}

std::vector<MenuCase> Cases() {
    using L = volley::LevelSelectNames;
    using M = volley::MainMenuNames;
    const MenuShot shots[] = {
        {"Menu", M::kSceneName, nullptr, nullptr},
        {"MenuWithSavedGame", M::kSceneName, SavedGame, nullptr},
        {"ShopCharacters", M::kSceneName, SomeProgress, OpenShop},
        {"ShopAccessories", M::kSceneName, SomeProgress, OpenAccessories},
        {"LevelsNewPlayer", L::kSceneName, nullptr, nullptr},
        {"LevelsAfterProgress", L::kSceneName, SomeProgress, nullptr},
        {"LevelsSecondPage", L::kSceneName, SomeProgress, SecondPage},
    };
    std::vector<MenuCase> cases;
    for (const MenuShot& shot : shots) {
        cases.push_back({shot, 720, 1280});
        cases.push_back({shot, 1080, 2340});
        // The browser's phone: 390 x 844 CSS pixels drawn at 2 pixels each.
        cases.push_back({shot, 780, 1688});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreenshotTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace window_tests
