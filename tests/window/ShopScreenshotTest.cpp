// The shop drawn offscreen on a short, a reference and a tall phone screen, each tab for a new
// player and for one who owns things: every label and control lies on the screen and is large
// enough, no two controls overlap, and a press at the middle of each control reaches that control.
// The frames are kept as PNGs in the temporary folder (volley-shop-shots) for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/FontFile.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIElementQuery.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"
#include "scenes/ShopLayout.h"
#include "screens/UIShop.h"
#include "screens/WidgetKit.h"
#include "support/GameHarness.h"
#include "support/LayoutCheck.h"

namespace {

using testing_support::GameHarness;
using testing_support::GameHarnessOptions;
using volley::SaveData;
using volley::ShopNames;

/// Frames of 1/60 s after which the opening panel has settled (its ease takes 0.2 s).
constexpr int kSettleFrames = 15;

struct ShopShot {
    const char* name;
    bool accessoriesTab;
    /// The player owns characters and accessories, some worn, some not.
    bool owner;
    int width;
    int height;
    std::string Name() const {
        return std::string(name) + "At" + std::to_string(width) + "x" + std::to_string(height);
    }
};

GameHarnessOptions Options(const ShopShot& shot) {
    GameHarnessOptions options;
    options.screenWidth = shot.width;
    options.screenHeight = shot.height;
    options.installAdNetworks = [](platform::Engine&) {};
    return options;
}

void GiveThings() {
    SaveData::AddGem(37);
    SaveData::UnlockItem(0);
    SaveData::UnlockItem(2);
    SaveData::SetCurrentItem(2);
    SaveData::EquipAccessories(1);
    SaveData::EquipAccessories(3);
    SaveData::UnEquipAccessories(3);
}

class ShopScreenshotTest : public ::testing::TestWithParam<ShopShot> {
protected:
    ShopScreenshotTest() : game(Options(GetParam())) {}

    void OpenShop() {
        const ShopShot& shot = GetParam();
        if (shot.owner) {
            GiveThings();
        } else {
            SaveData::AddGem(1);  // what the main menu gives a new player
        }
        game.Load("ShopShots", [this](platform::Scene& scene) {
            scene.CreateObject("Main Camera").AddComponent<platform::Camera>().size = 5.0f;
            platform::SceneObject& canvas = volley::kit::MakeCanvas(scene, "ShopCanvas", 10).Owner();
            shop = &volley::BuildShop(scene, canvas, game.Assets());
        });
        game.Step();
        shop->Owner().SetActive(true);
        game.Step();
        if (shot.accessoriesTab) {
            ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), ShopNames::kAccessoriesTab));
        }
        game.Step(kSettleFrames);
    }

    platform::Image Shot() {
        platform::OffscreenRenderer renderer(GetParam().width, GetParam().height, platform::FontFile::Find());
        platform::Image image = renderer.Render(game.Scene());
        const auto folder = std::filesystem::temp_directory_path() / "volley-shop-shots";
        std::filesystem::create_directories(folder);
        platform::PngWriter::Write(image, folder / (GetParam().Name() + ".png"));
        return image;
    }

    GameHarness game;
    volley::UIShop* shop = nullptr;
};

TEST_P(ShopScreenshotTest, EveryControlIsOnScreenLargeEnoughFreeAndReachable) {
    const ShopShot& shot = GetParam();
    OpenShop();
    ASSERT_FALSE(Shot().Empty());

    const testing_support::LayoutSeen seen =
        testing_support::ExpectReadableLayout(game.Scene(), shot.width, shot.height);
    // Every control of the open shop is reached by a press on its middle.
    for (const std::string& name : seen.covered)
        ADD_FAILURE() << "a press on the middle of " << name << " goes elsewhere";
    // Title, balance, two tabs, free gems, close, and a price or action on every card.
    EXPECT_GE(seen.labels, 6 + 4);
}

std::vector<ShopShot> Shots() {
    std::vector<ShopShot> shots;
    // The last is the browser's phone: 390 x 844 CSS pixels drawn at 2 pixels each.
    const std::pair<int, int> screens[] = {{720, 1280}, {1080, 1920}, {1080, 2340}, {780, 1688}};
    for (const auto& [width, height] : screens) {
        shots.push_back({"CharactersNewPlayer", false, false, width, height});
        shots.push_back({"AccessoriesNewPlayer", true, false, width, height});
        shots.push_back({"CharactersOwner", false, true, width, height});
        shots.push_back({"AccessoriesOwner", true, true, width, height});
    }
    return shots;
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopScreenshotTest, ::testing::ValuesIn(Shots()),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
