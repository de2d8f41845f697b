/*
 * Builds the level select screen: a scrolling-free canvas of level buttons laid out on pages, a
 * top bar, and the controls that turn the pages. The level count comes from the level design
 * asset. BuildPages fills a vector of button parts in level order, and that vector is then moved
 * into the UILevel component, which owns the look and the way back. The LevelPager works on the
 * list object that holds the pages. The click handlers keep references to these two components, so
 * both must live as long as the buttons.
 */
#include "scenes/LevelSelectScene.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "persistence/ConfigAssets.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIElement.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/GameServices.h"
#include "scenes/ScreenParts.h"
#include "screens/AutoAddSoundButton.h"
#include "screens/BackKey.h"
#include "screens/LevelPager.h"
#include "screens/UILevel.h"
#include "screens/WidgetKit.h"

namespace volley {
namespace {

using N = LevelSelectNames;
using platform::SceneObject;
using platform::Vec2;
namespace k = kit;

// With four columns and five rows, these sizes make a page 920 wide (4 x 200 + 3 x 40) and 1260
// tall (5 x 220 + 4 x 40).
constexpr Vec2 kButtonSize{200.0f, 220.0f};
constexpr Vec2 kButtonGap{40.0f, 40.0f};
constexpr float kStarSide = 52.0f;
const platform::Color kLockedNumber{0.45f, 0.49f, 0.58f, 1.0f};

/// Where the button at `slot` of a page sits, from the page's centre: rows from the top.
Vec2 SlotPosition(int slot) {
    // The slot must be 0 to 19 for a 4 x 5 page. Slot 7 gives column 3, row 1; with a step of 240
    // x 260 that is (1.5 x 240, 1 x 260) = (360, 260). Slot 0 lands at (-360, 520), the top left.
    const int column = slot % N::kColumns;
    const int row = slot / N::kColumns;
    const Vec2 step = kButtonSize + kButtonGap;
    return {(static_cast<float>(column) - (N::kColumns - 1) * 0.5f) * step.x,
            ((N::kRows - 1) * 0.5f - static_cast<float>(row)) * step.y};
}

/// A level button with the three star images under it, handed to the level select as its parts.
/// Its look (locked or not) is set as the screen starts.
UILevel::LevelButton BuildLevelButton(platform::Scene& scene, SceneObject& page, int level, int slot) {
    k::LabelledButton made = k::MakeLabelledButton(scene, page, N::LevelButton(level),
                                                   {std::to_string(level), "", false, k::TypeSize::kHeading},
                                                   {{0.5f, 0.5f}, SlotPosition(slot), kButtonSize});
    SceneObject& object = made.button.Owner();
    // The star list starts empty and is filled by the loop below, from left to right.
    UILevel::LevelButton parts{&made.button, object.GetComponent<platform::UIImage>(), &made.label, {}};
    // The pictures carry the colours of both looks; the image only shows them.
    parts.background->color = {1.0f, 1.0f, 1.0f, 1.0f};
    made.label.SetAnchoredPosition({0.0f, 28.0f});
    SceneObject& stars = scene.CreateObject("Stars", &object);
    auto& row = stars.AddComponent<platform::UIElement>();
    row.SetAnchor({0.5f, 0.0f});
    // Three stars of 52 and two gaps of 12 make 180, which leaves 10 free on each side of the 200
    // wide button.
    row.size = {kStarSide * 3.0f + 24.0f, kStarSide};
    row.SetAnchoredPosition({0.0f, 46.0f});
    for (int i = 0; i < 3; ++i) {
        parts.stars.push_back(&k::MakeStar(scene, stars, "Star" + std::to_string(i),
                                           {{0.5f, 0.5f},
                                            {(static_cast<float>(i) - 1.0f) * (kStarSide + 12.0f), 0.0f},
                                            {kStarSide, kStarSide}}));
    }
    return parts;
}

/// The pages of level buttons: one button per authored level (entry 0 of the level design asset is no level).
SceneObject& BuildPages(platform::Scene& scene, SceneObject& canvas, int levels,
                        std::vector<UILevel::LevelButton>& buttons) {
    SceneObject& list = scene.CreateObject(N::kLevelList, &canvas);
    list.AddComponent<platform::UIElement>().Stretch();
    const int perPage = N::kColumns * N::kRows;
    // With 45 levels the pages start at levels 1, 21 and 41, and the last one holds five buttons.
    // With no levels the loop makes no page at all.
    for (int first = 1, page = 0; first <= levels; first += perPage, ++page) {
        SceneObject& pageObject = scene.CreateObject("Page" + std::to_string(page), &list);
        pageObject.AddComponent<platform::UIElement>().Stretch();
        for (int level = first; level < first + perPage && level <= levels; ++level) {
            // Appending in rising order puts level n at index n - 1 of the vector; the slot
            // restarts at 0 on each page.
            buttons.push_back(BuildLevelButton(scene, pageObject, level, level - first));
        }
    }
    return list;
}

void BuildPageControls(platform::Scene& scene, SceneObject& canvas, LevelPager& pager) {
    const float y = 60.0f;
    platform::UIButton& previous =
        k::MakeButton(scene, canvas, N::kPreviousPage, {"<", "", false, k::TypeSize::kHeading},
                      {{0.5f, 0.0f}, {-300.0f, y}, {180.0f, 120.0f}, {0.5f, 0.0f}});
    previous.AddClickHandler([&pager] { pager.PreviousPage(); });
    platform::UIButton& next =
        k::MakeButton(scene, canvas, N::kNextPage, {">", "", false, k::TypeSize::kHeading},
                      {{0.5f, 0.0f}, {300.0f, y}, {180.0f, 120.0f}, {0.5f, 0.0f}});
    next.AddClickHandler([&pager] { pager.NextPage(); });
    // The pager gets the controls as pointers, so that it can reach them without a lookup by name.
    pager.previousButton = &previous;
    pager.nextButton = &next;
    pager.pageLabel =
        &k::MakeLabel(scene, canvas, N::kPageLabel, "1 / 1", k::TypeSize::kBody,
                      {{0.5f, 0.0f}, {0.0f, y}, {300.0f, 120.0f}, {0.5f, 0.0f}}, k::Palette::kTextDim);
}

}  // namespace

void BuildLevelSelect(platform::Scene& scene, GameServices& services) {
    ConfigAssets& assets = services.assets;
    scene.CreateObject("Main Camera").AddComponent<platform::Camera>().size = 5.0f;
    AddAdsManagerObject(scene, assets);

    SceneObject& canvas = k::MakeCanvas(scene, "Levels", 0).Owner();
    // The size is cast to int before the subtraction: an empty list then gives -1, which max
    // raises to 0, where an unsigned size would wrap to a huge count.
    const int levels = std::max(static_cast<int>(assets.GetLevelDesign().list.size()) - 1, 0);
    std::vector<UILevel::LevelButton> buttons;
    SceneObject& list = BuildPages(scene, canvas, levels, buttons);

    auto& select = scene.CreateObject("UILevel").AddComponent<UILevel>();
    // The local vector is spent after this move, so later code must use the level count instead of
    // it.
    select.listLevelObject = std::move(buttons);
    select.gameMode = &assets.GetGameMode();
    select.starOn = k::Pictures::kStarOn;
    select.levelUnlock = "UILevelOpen";
    select.levelLock = "UILevelLocked";
    select.levelTextLockColor = kLockedNumber;

    SceneObject& bar = BuildTopBar(scene, canvas);
    k::MakeButton(scene, bar, N::kBackButton, {"Back", "", false, k::TypeSize::kBody},
                  {{0.0f, 0.5f}, {kScreenMargin, 0.0f}, {220.0f, 120.0f}, {0.0f, 0.5f}})
        .AddClickHandler([&select] { select.Back(); });
    scene.CreateObject("BackKey").AddComponent<BackKey>().back = [&select] { select.Back(); };
    k::MakeLabel(scene, bar, "Title", "LEVELS", k::TypeSize::kHeading,
                 {{0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 100.0f}});

    auto& pager = list.AddComponent<LevelPager>();
    pager.pages = &list;
    BuildPageControls(scene, canvas, pager);
    scene.CreateObject("AutoSound").AddComponent<AutoAddSoundButton>();
    RequireParts(scene, "the level select",
                 {N::kBackButton, N::kLevelList, N::kPreviousPage, N::kNextPage, N::kPageLabel});
    // The level buttons have computed names, so they are checked one by one, apart from the fixed
    // names above.
    for (int level = 1; level <= levels; ++level)
        RequireParts(scene, "the level select", {N::LevelButton(level)});
}

}  // namespace volley
