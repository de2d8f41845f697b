#include "scenes/MainMenuScene.h"

#include <cstdint>
#include <optional>
#include <string>

#include "persistence/ConfigAssets.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIText.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/EffectTemplates.h"
#include "scenes/GameServices.h"
#include "scenes/QuitPopup.h"
#include "scenes/ScreenParts.h"
#include "scenes/ShopLayout.h"
#include "screens/AutoAddSoundButton.h"
#include "screens/BackKey.h"
#include "screens/GemLabel.h"
#include "screens/UIMainMenu.h"
#include "screens/UIShop.h"
#include "screens/WidgetKit.h"

namespace volley {
namespace {

using N = MainMenuNames;
constexpr int kShopOrder = 10;
constexpr int kQuitOrder = 20;
using platform::SceneObject;
namespace k = kit;

/// The title, and the best score under it.
void BuildTitle(platform::Scene& scene, SceneObject& canvas) {
    k::MakeLabel(scene, canvas, "Title", "VOLLEY", k::TypeSize::kTitle * 1.6f,
                 {{0.5f, 0.75f}, {0.0f, 0.0f}, {1000.0f, 200.0f}}, k::Palette::kAccent);
    k::MakeLabel(scene, canvas, "Tagline", "aim, release, break them all", k::TypeSize::kBody,
                 {{0.5f, 0.75f}, {0.0f, -140.0f}, {1000.0f, 70.0f}}, k::Palette::kTextDim);
    k::MakeLabel(scene, canvas, "BestCaption", "BEST", k::TypeSize::kSmall,
                 {{0.5f, 0.75f}, {0.0f, -250.0f}, {600.0f, 44.0f}}, k::Palette::kTextDim);
    k::MakeLabel(scene, canvas, N::kBestText, std::to_string(SaveData::GetBestScore()), k::TypeSize::kHeading,
                 {{0.5f, 0.75f}, {0.0f, -310.0f}, {600.0f, 80.0f}});
}

/// A score with a comma between each three digits ("1,287").
std::string WithThousands(std::int32_t value) {
    std::string digits = std::to_string(value < 0 ? -static_cast<std::int64_t>(value) : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

/// Under the endless button's label, the score of the saved game that it will carry on, when there
/// is one ("Continue: 1,287"); the label moves up to make room.
void AddContinueLine(platform::Scene& scene, platform::UIButton& endless) {
    const std::optional<std::int32_t> saved = SaveData::SavedGameScore();
    if (!saved) return;
    if (SceneObject* label = endless.Owner().FindChild("Label")) {
        if (auto* text = label->GetComponent<platform::UIText>()) text->SetAnchoredPosition({0.0f, 24.0f});
    }
    k::MakeLabel(scene, endless.Owner(), N::kContinueLine, "Continue: " + WithThousands(*saved),
                 k::TypeSize::kSmall, {{0.5f, 0.0f}, {0.0f, 18.0f}, {700.0f, 44.0f}, {0.5f, 0.0f}},
                 k::Palette::kTextOnAccent);
}

/// The four ways on, the endless game first as the main action, the day's challenge under it.
void BuildChoices(platform::Scene& scene, SceneObject& canvas, UIMainMenu& menu, SceneObject* shopPanel) {
    platform::UIButton& endless =
        k::MakeButton(scene, canvas, N::kEndlessButton, {"Play Endless", "", true, k::TypeSize::kHeading},
                      {{0.5f, 0.45f}, {0.0f, 0.0f}, {780.0f, 170.0f}});
    endless.AddClickHandler([&menu] { menu.GotoMainGame(); });
    AddContinueLine(scene, endless);
    k::MakeButton(scene, canvas, N::kDailyButton, {"Daily", "", false, k::TypeSize::kHeading},
                  {{0.5f, 0.45f}, {0.0f, -200.0f}, {780.0f, 150.0f}})
        .AddClickHandler([&menu] { menu.GotoDaily(); });
    k::MakeButton(scene, canvas, N::kLevelsButton, {"Levels", "", false, k::TypeSize::kHeading},
                  {{0.5f, 0.45f}, {0.0f, -380.0f}, {780.0f, 150.0f}})
        .AddClickHandler([&menu] { menu.GotoLevelSelect(); });
    k::MakeButton(scene, canvas, N::kShopButton, {"Shop", "", false, k::TypeSize::kHeading},
                  {{0.5f, 0.45f}, {0.0f, -560.0f}, {780.0f, 150.0f}})
        .AddClickHandler([shopPanel] {
            if (shopPanel) shopPanel->SetActive(true);
        });
}

}  // namespace

void BuildMainMenu(platform::Scene& scene, GameServices& services) {
    ConfigAssets& assets = services.assets;
    scene.CreateObject("Main Camera").AddComponent<platform::Camera>().size = 5.0f;
    AddAdsManagerObject(scene, assets);
    // Gems, stars and balls fall behind the menu now and then.
    AddItemEffects(scene);
    // Made first, so that its start-up (the gem top-up) runs before the counter shows the balance.
    auto& menu = scene.CreateObject("UIMainMenu").AddComponent<UIMainMenu>();
    menu.gameMode = &assets.GetGameMode();

    SceneObject& canvas = k::MakeCanvas(scene, "Menu", 0).Owner();
    SceneObject& bar = BuildTopBar(scene, canvas);
    BuildSoundButton(scene, bar, N::kSoundButton,
                     {{0.0f, 0.5f}, {kScreenMargin, 0.0f}, {160.0f, 120.0f}, {0.0f, 0.5f}});
    // The shop's panel, over everything else of the menu.
    SceneObject* shopPanel =
        &BuildShop(scene, k::MakeCanvas(scene, "Shop", kShopOrder).Owner(), assets).Owner();
    platform::UIText* gems = nullptr;
    BuildGemCounter(scene, bar, N::kGemButton,
                    {{1.0f, 0.5f}, {-kScreenMargin, 0.0f}, {250.0f, 120.0f}, {1.0f, 0.5f}}, gems)
        .AddClickHandler([shopPanel] {
            if (shopPanel) shopPanel->SetActive(true);
        });
    scene.CreateObject("GemLabel").AddComponent<GemLabel>().text = gems;
    BuildTitle(scene, canvas);
    BuildChoices(scene, canvas, menu, shopPanel);
    // Esc closes the quit question or the shop, and otherwise asks whether to quit.
    SceneObject& quit = BuildQuitPopup(scene, kQuitOrder);
    auto& back = scene.CreateObject("BackKey").AddComponent<BackKey>();
    back.layers = {{&quit, nullptr}, {shopPanel, nullptr}};
    back.back = [&quit] { quit.SetActive(true); };
    scene.CreateObject("AutoSound").AddComponent<AutoAddSoundButton>();
    RequireParts(
        scene, "the main menu",
        {N::kEndlessButton, N::kLevelsButton, N::kShopButton, N::kSoundButton, N::kGemButton, N::kBestText});
}

}  // namespace volley
