#pragma once
// The shop as a screen authors it: a panel over a dim, hidden until a screen opens it, with the gem
// balance, a close control, a tab of characters (figure, ball bonus, speed, price, buy, select) and
// a tab of accessories (picture, price, buy, equip), and the free-gems video. The controls are bound
// to the shop's operations here.

#include <string>

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace volley {

class ConfigAssets;
class UIShop;

/// The names of the shop's objects, so that tests and the bot press its controls by name (the shop
/// itself is handed its parts as pointers). Names made with a number take the character's index
/// (from 0) or the accessory's id (from 1).
struct ShopNames {
    /// The shop's root: the dim and the panel; activate it to open the shop.
    static constexpr const char* kRoot = "ShopScreen";
    static constexpr const char* kPanel = "ShopPanel";
    static constexpr const char* kCloseButton = "ShopCloseButton";
    static constexpr const char* kGemText = "ShopGems";
    static constexpr const char* kFreeGemsButton = "ShopFreeGemsButton";
    /// The notice over the shop when the free-gems video is not ready.
    static constexpr const char* kNotifyPopup = "ShopNotifyPopup";
    static constexpr const char* kCharactersTab = "CharactersTab";
    static constexpr const char* kAccessoriesTab = "AccessoriesTab";
    /// The content of each tab; the one of the tab not shown is inactive.
    static constexpr const char* kCharactersPage = "CharactersPage";
    static constexpr const char* kAccessoriesPage = "AccessoriesPage";

    static std::string CharacterPanel(int index) { return "CharacterPanel" + std::to_string(index); }
    static std::string BuyCharacter(int index) { return "BuyCharacter" + std::to_string(index); }
    static std::string SelectCharacter(int index) { return "SelectCharacter" + std::to_string(index); }
    static std::string AccessoryPanel(int id) { return "AccessoryPanel" + std::to_string(id); }
    static std::string BuyAccessory(int id) { return "BuyAccessory" + std::to_string(id); }
    static std::string EquipAccessory(int id) { return "EquipAccessory" + std::to_string(id); }
};

/// Builds the shop under `canvas` (a canvas that draws over the rest of the screen) in the scene
/// being built, closed, and returns its component; every name of ShopNames is checked at the end
/// (a missing part throws MissingPartError, ScreenParts.h); activate its owner (ShopNames::kRoot) to open
/// it. The shop starts up the first time it opens. One panel per character of the list and per
/// accessory of `assets`, which must outlive the scene. The scene needs the ad manager's object
/// for the free-gems video.
UIShop& BuildShop(platform::Scene& scene, platform::SceneObject& canvas, ConfigAssets& assets);

}  // namespace volley
