#include "scenes/ShopLayout.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "ads/AdsManager.h"
#include "persistence/ConfigAssets.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIElement.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "scenes/ScreenParts.h"
#include "screens/ButtonStateLabel.h"
#include "screens/UIManager.h"
#include "screens/UIShop.h"
#include "screens/WidgetKit.h"

namespace volley {
namespace {

using platform::SceneObject;
using N = ShopNames;
namespace k = kit;

constexpr float kPanelWidth = 1000.0f;
/// Tall enough for four characters; centred, it keeps clear of the banner on a 16:9 screen.
constexpr float kPanelHeight = 1700.0f;
constexpr float kPadding = 30.0f;
constexpr float kCardWidth = kPanelWidth - 2.0f * kPadding;
constexpr float kCardGap = 20.0f;
constexpr float kCardMaxHeight = 260.0f;
/// The lowest a card may be: one button and its margins.
constexpr float kCardMinHeight = k::kMinButtonHeight + 2.0f * kCardGap;
/// Where the tab pages start (below title and tabs) and end (above the free-gems button), measured
/// from the panel's top and bottom.
constexpr float kPagesTop = 350.0f;
constexpr float kPagesBottom = 230.0f;
constexpr float kActionWidth = 270.0f;
constexpr float kActionHeight = 130.0f;
/// The cards sit a shade darker than the panel, so each character or accessory reads as one thing.
constexpr platform::Color kCardColor{0.12f, 0.14f, 0.21f, 1.0f};

/// The shop's controls and the parts of the screen that its tabs switch.
struct ShopParts {
    UIShop& shop;
    SceneObject& root;
    SceneObject& panel;
    SceneObject* charactersPage = nullptr;
    SceneObject* accessoriesPage = nullptr;
};

/// The height of each of `count` cards stacked in a page, as large as fits up to kCardMaxHeight.
float CardHeight(std::size_t count) {
    const float room = kPanelHeight - kPagesTop - kPagesBottom;
    if (count == 0) return kCardMaxHeight;
    const float fit = (room - kCardGap * static_cast<float>(count - 1)) / static_cast<float>(count);
    return std::clamp(fit, kCardMinHeight, kCardMaxHeight);
}

/// Card `index` of a page: a rounded box stacked from the page's top.
platform::UIImage& MakeCard(platform::Scene& scene, SceneObject& page, const std::string& name,
                            std::size_t index, float height) {
    const float y = -static_cast<float>(index) * (height + kCardGap);
    platform::UIImage& card =
        k::MakePanel(scene, page, name, {{0.5f, 1.0f}, {0.0f, y}, {kCardWidth, height}, {0.5f, 1.0f}});
    card.color = kCardColor;
    return card;
}

/// A square picture at the card's left.
platform::UIImage& MakeCardPicture(platform::Scene& scene, SceneObject& card, const char* name,
                                   const std::string& picture, float cardHeight) {
    auto& image = scene.CreateObject(name, &card).AddComponent<platform::UIImage>();
    image.picture = picture;
    image.raycastTarget = false;
    const float side = std::min(180.0f, cardHeight - 40.0f);
    image.SetAnchor({0.0f, 0.5f});
    image.pivot = {0.0f, 0.5f};
    image.size = {side, side};
    image.SetAnchoredPosition({kPadding + 10.0f, 0.0f});
    return image;
}

/// A control at the card's right edge: the buy control and the one that replaces it once owned
/// share the place.
k::Placement ActionPlace() {
    return {{1.0f, 0.5f}, {-kPadding, 0.0f}, {kActionWidth, kActionHeight}, {1.0f, 0.5f}};
}

/// The buy control, showing the price beside the gem.
platform::UIButton& MakeBuyButton(platform::Scene& scene, SceneObject& card, const std::string& name,
                                  std::int32_t price) {
    return k::MakeButton(scene, card, name,
                         {std::to_string(price), k::Pictures::kGemIcon, true, k::TypeSize::kHeading},
                         ActionPlace());
}

/// Rows of a card's text: the upper and lower of two lines, or one line in the middle.
constexpr int kUpperRow = -1;
constexpr int kMiddleRow = 0;
constexpr int kLowerRow = 1;

/// A label in the card's middle, between the picture and the action, on `row`.
void MakeCardLine(platform::Scene& scene, SceneObject& parent, const char* name, const std::string& text,
                  int row, platform::Color color) {
    const float left = kPadding + 220.0f;
    const float width = kCardWidth - left - kActionWidth - 2.0f * kPadding;
    const float y = 34.0f * static_cast<float>(-row);
    k::MakeLabel(scene, parent, name, text, k::TypeSize::kBody,
                 {{0.0f, 0.5f}, {left, y}, {width, 60.0f}, {0.0f, 0.5f}}, color,
                 platform::TextAlignment::Left);
}

/// A page of the panel: the area under the tabs, filled by a tab's cards.
SceneObject& MakePage(platform::Scene& scene, SceneObject& panel, const char* name) {
    SceneObject& page = scene.CreateObject(name, &panel);
    auto& area = page.AddComponent<platform::UIElement>();
    area.SetAnchor({0.5f, 1.0f});
    area.pivot = {0.5f, 1.0f};
    area.size = {kCardWidth, kPanelHeight - kPagesTop - kPagesBottom};
    area.SetAnchoredPosition({0.0f, -kPagesTop});
    return page;
}

/// A character's card, handed to the shop as the parts it switches.
UIShop::CharacterPanel BuildCharacterCard(platform::Scene& scene, ShopParts& parts,
                                          const PlayerSetting& player, int index, float height) {
    SceneObject& card = MakeCard(scene, *parts.charactersPage, N::CharacterPanel(index),
                                 static_cast<std::size_t>(index), height)
                            .Owner();
    MakeCardPicture(scene, card, "Figure", "CharacterFigure", height).color = player.ballColor;
    SceneObject& info = scene.CreateObject("Info", &card);
    info.AddComponent<platform::UIElement>().Stretch();
    MakeCardLine(scene, info, "BallBonus", "Ball Bonus +" + std::to_string(player.ballBonus), kUpperRow,
                 k::Palette::kText);
    MakeCardLine(scene, info, "Speed", "Speed +" + UIManager::SpeedPercent(player.ballSpeedBonus) + "%",
                 kLowerRow, k::Palette::kTextDim);
    UIShop& shop = parts.shop;
    platform::UIButton& buy = MakeBuyButton(scene, card, N::BuyCharacter(index), player.GemValue);
    buy.AddClickHandler([&shop, index] { shop.UnlockItem(index); });
    k::LabelledButton made =
        k::MakeLabelledButton(scene, card, N::SelectCharacter(index), {"Select", "", false}, ActionPlace());
    platform::UIButton& select = made.button;
    select.AddClickHandler([&shop, index] { shop.SelectedCharacter(index); });
    // The shop greys the selected character's button; the label says why.
    auto& state = select.Owner().AddComponent<ButtonStateLabel>();
    state.label = &made.label;
    state.pressableText = "Select";
    state.heldText = "Selected";
    state.pressableColor = k::Palette::kText;
    state.heldColor = k::Palette::kAccent;
    select.Owner().SetActive(false);
    return {&card, &buy.Owner(), &select};
}

/// The accessory's name as its picture is named ("AccessoryRibbon" reads "Ribbon").
std::string AccessoryName(const Accessories& accessory, int id) {
    constexpr std::string_view prefix = "Accessory";
    std::string_view name = accessory.sprite;
    if (name.starts_with(prefix) && name.size() > prefix.size()) name.remove_prefix(prefix.size());
    return name.empty() ? "Accessory " + std::to_string(id) : std::string(name);
}

/// An accessory's card, handed to the shop as the parts it switches.
UIShop::AccessoryPanel BuildAccessoryCard(platform::Scene& scene, ShopParts& parts,
                                          const Accessories& accessory, int id, float height) {
    SceneObject& card = MakeCard(scene, *parts.accessoriesPage, N::AccessoryPanel(id),
                                 static_cast<std::size_t>(id - 1), height)
                            .Owner();
    MakeCardPicture(scene, card, "Picture", accessory.sprite, height);
    UIShop& shop = parts.shop;
    platform::UIButton& buy = MakeBuyButton(scene, card, N::BuyAccessory(id), UIShop::kAccessoryPrice);
    buy.AddClickHandler([&shop, id] { shop.UnlockAccessories(id); });
    k::LabelledButton equip = k::MakeLabelledButton(scene, card, N::EquipAccessory(id),
                                                    {UIShop::kEquipText, "", false}, ActionPlace());
    equip.button.AddClickHandler([&shop, id] { shop.EquipAccessories(id); });
    equip.button.Owner().SetActive(false);
    MakeCardLine(scene, card, "Name", AccessoryName(accessory, id), kMiddleRow, k::Palette::kText);
    return {&card, &buy.Owner(), &equip.button, &equip.label};
}

/// The two tabs under the title; a press greys its own tab and shows its page.
void BuildTabs(platform::Scene& scene, ShopParts& parts) {
    const float y = -190.0f;
    const float width = (kCardWidth - k::kMinButtonGap) / 2.0f;
    const float x = (width + k::kMinButtonGap) / 2.0f;
    platform::UIButton& characters = k::MakeTab(scene, parts.panel, N::kCharactersTab, "Characters", true,
                                                {{0.5f, 1.0f}, {-x, y}, {width, 130.0f}, {0.5f, 1.0f}});
    platform::UIButton& accessories = k::MakeTab(scene, parts.panel, N::kAccessoriesTab, "Accessories", false,
                                                 {{0.5f, 1.0f}, {x, y}, {width, 130.0f}, {0.5f, 1.0f}});
    parts.shop.listButton = {&characters, &accessories};
    UIShop& shop = parts.shop;
    SceneObject* charactersPage = parts.charactersPage;
    SceneObject* accessoriesPage = parts.accessoriesPage;
    characters.AddClickHandler([&shop, &characters, charactersPage, accessoriesPage] {
        shop.ClickButton(characters);
        charactersPage->SetActive(true);
        accessoriesPage->SetActive(false);
    });
    accessories.AddClickHandler([&shop, &accessories, charactersPage, accessoriesPage] {
        shop.ClickButton(accessories);
        charactersPage->SetActive(false);
        accessoriesPage->SetActive(true);
    });
}

/// The title row: the balance at the left, the title, the close control at the right.
void BuildHeader(platform::Scene& scene, ShopParts& parts) {
    k::MakeLabel(scene, parts.panel, "Title", "SHOP", k::TypeSize::kTitle,
                 {{0.5f, 1.0f}, {0.0f, -40.0f}, {420.0f, 120.0f}, {0.5f, 1.0f}});
    parts.shop.gemText =
        &k::MakeCounter(scene, parts.panel, N::kGemText, k::Pictures::kGemIcon, "",
                        {{0.0f, 1.0f}, {kPadding + 10.0f, -40.0f}, {240.0f, 120.0f}, {0.0f, 1.0f}});
    SceneObject& root = parts.root;
    k::MakeButton(scene, parts.panel, N::kCloseButton, {"X", "", false, k::TypeSize::kHeading},
                  {{1.0f, 1.0f}, {-kPadding, -40.0f}, {130.0f, 120.0f}, {1.0f, 1.0f}})
        .AddClickHandler([&root] { root.SetActive(false); });
}

void BuildFreeGems(platform::Scene& scene, ShopParts& parts) {
    UIShop& shop = parts.shop;
    k::MakeButton(
        scene, parts.panel, N::kFreeGemsButton,
        {"Watch a video: +" + std::to_string(AdsManager::kGemReward) + " gems", k::Pictures::kGemIcon, false},
        {{0.5f, 0.0f}, {0.0f, 50.0f}, {kCardWidth, 140.0f}, {0.5f, 0.0f}})
        .AddClickHandler([&shop] { shop.ShowAdsGetGem(); });
}

void RequireShopParts(const platform::Scene& scene, std::size_t characters, std::size_t accessories) {
    RequireParts(scene, "the shop",
                 {N::kRoot, N::kPanel, N::kCloseButton, N::kGemText, N::kFreeGemsButton, N::kCharactersTab,
                  N::kAccessoriesTab, N::kCharactersPage, N::kAccessoriesPage});
    for (std::size_t i = 0; i < characters; ++i) {
        const int index = static_cast<int>(i);
        RequireParts(scene, "the shop",
                     {N::CharacterPanel(index), N::BuyCharacter(index), N::SelectCharacter(index)});
    }
    for (std::size_t i = 0; i < accessories; ++i) {
        const int id = static_cast<int>(i) + 1;
        RequireParts(scene, "the shop", {N::AccessoryPanel(id), N::BuyAccessory(id), N::EquipAccessory(id)});
    }
}

}  // namespace

UIShop& BuildShop(platform::Scene& scene, SceneObject& canvas, ConfigAssets& assets) {
    SceneObject& root = scene.CreateObject(N::kRoot, &canvas);
    root.AddComponent<platform::UIElement>().Stretch();
    // The shop lives on its root, so that it starts up the first time the screen opens it.
    auto& shop = root.AddComponent<UIShop>();
    shop.playerList = &assets.GetPlayerList();
    platform::UIImage& dim = k::MakeDim(scene, root, "Dim");
    platform::UIImage& panel =
        k::MakePanel(scene, root, N::kPanel, {{0.5f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, kPanelHeight}});
    ShopParts parts{shop, root, panel.Owner()};
    parts.charactersPage = &MakePage(scene, parts.panel, N::kCharactersPage);
    parts.accessoriesPage = &MakePage(scene, parts.panel, N::kAccessoriesPage);

    const std::vector<PlayerSetting>& players = shop.playerList->list;
    const float characterHeight = CardHeight(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        shop.itemsPanel.push_back(
            BuildCharacterCard(scene, parts, players[i], static_cast<int>(i), characterHeight));
    }
    const std::span<Accessories> accessories = assets.GetAccessories();
    const float accessoryHeight = CardHeight(accessories.size());
    for (std::size_t i = 0; i < accessories.size(); ++i) {
        shop.accessoriesPanel.push_back(
            BuildAccessoryCard(scene, parts, accessories[i], static_cast<int>(i) + 1, accessoryHeight));
    }
    parts.accessoriesPage->SetActive(false);
    BuildHeader(scene, parts);
    BuildTabs(scene, parts);
    BuildFreeGems(scene, parts);
    // Last, so that it stands over the whole shop.
    const k::NotifyPopup notify = k::MakeNotifyPopup(scene, root, N::kNotifyPopup);
    shop.notifyPopup = &notify.popup;
    shop.notifyMessage = &notify.message;
    root.SetActive(false);
    k::EaseInOnOpen(parts.panel, &dim);
    RequireShopParts(scene, players.size(), accessories.size());
    return shop;
}

}  // namespace volley
