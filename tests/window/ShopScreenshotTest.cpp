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

bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
           b.min.y < a.max.y - 0.5f;
}

TEST_P(ShopScreenshotTest, EveryControlIsOnScreenLargeEnoughFreeAndReachable) {
    const ShopShot& shot = GetParam();
    OpenShop();
    ASSERT_FALSE(Shot().Empty());

    const platform::Rect screen{{0.0f, 0.0f},
                                {static_cast<float>(shot.width), static_cast<float>(shot.height)}};
    std::vector<std::pair<std::string, platform::Rect>> buttons;
    int texts = 0;
    for (platform::UIElement* element : platform::UIElementQuery::InDrawOrder(game.Scene())) {
        const std::string& name = element->Owner().Name();
        if (auto* text = dynamic_cast<platform::UIText*>(element); text && !text->text.empty()) {
            ++texts;
            EXPECT_TRUE(Inside(text->ScreenRect(), screen)) << "label " << name << " leaves the screen";
            EXPECT_GE(text->ScreenFontSize(), 20.0f) << "label " << name << " is too small to read";
        }
        auto* button = element->Owner().GetComponent<platform::UIButton>();
        if (!button || element->Owner().GetComponent<platform::UIElement>() != element) continue;
        const platform::Rect rect = element->ScreenRect();
        EXPECT_TRUE(Inside(rect, screen)) << "button " << name << " leaves the screen";
        EXPECT_GE(rect.max.y - rect.min.y, 120.0f * shot.width / 1080.0f - 0.5f)
            << "button " << name << " is a small touch target";
        EXPECT_EQ(platform::UISystem::ButtonAt(game.Scene(), (rect.min + rect.max) * 0.5f), button)
            << "a press on the middle of " << name << " goes elsewhere";
        buttons.emplace_back(name, rect);
    }
    // Title, balance, two tabs, free gems, close, and a price or action on every card.
    EXPECT_GE(texts, 6 + 4);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(Overlap(buttons[i].second, buttons[j].second))
                << buttons[i].first << " overlaps " << buttons[j].first;
        }
    }
}

std::vector<ShopShot> Shots() {
    std::vector<ShopShot> shots;
    const std::pair<int, int> screens[] = {{720, 1280}, {1080, 1920}, {1080, 2340}};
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
