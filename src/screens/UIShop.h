#pragma once
// The shop, where gems are spent: characters bought once for their price and then selected, and
// accessories bought once for 6 gems and then worn or taken off, with a video that earns gems.
// It keeps no state of its own: ownership, selection, wearing and the balance live in the
// preference store, and every change goes out to the rest of the scene over the event bus.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
class UIButton;
class UIText;
}  // namespace platform

namespace volley {

class PlayerList;
struct GemChangeEvent;

class UIShop : public platform::ComponentOf<UIShop> {
public:
    /// What every accessory costs, in gems.
    static constexpr std::int32_t kAccessoryPrice = 6;
    static constexpr const char* kEquipText = "Equip";
    static constexpr const char* kUnequipText = "Unequip";

    /// The parts of a character's panel that the shop switches, as the layout made them (the
    /// others are left alone). None is owned; a null part is skipped.
    struct CharacterPanel {
        platform::SceneObject* panel = nullptr;
        /// The buy control, showing the price; shown while the character is not owned.
        platform::SceneObject* buy = nullptr;
        /// The select button; hidden while the character is not owned.
        platform::UIButton* select = nullptr;
    };
    /// The parts of an accessory's panel that the shop switches; none is owned, a null one skipped.
    struct AccessoryPanel {
        platform::SceneObject* panel = nullptr;
        /// The buy control; shown while the accessory is not owned.
        platform::SceneObject* buy = nullptr;
        /// The equip button; hidden while the accessory is not owned.
        platform::UIButton* equip = nullptr;
        /// The equip button's label: "Equip" or "Unequip".
        platform::UIText* equipLabel = nullptr;
    };

    // Authored with the scene; none is owned.
    /// The tab buttons.
    std::vector<platform::UIButton*> listButton;
    /// The characters; character i is playerList->list[i].
    PlayerList* playerList = nullptr;
    /// One panel per character, in character order, authored in the not-owned look.
    std::vector<CharacterPanel> itemsPanel;
    /// One panel per accessory: panel i is accessory i + 1. Authored in the not-owned look.
    std::vector<AccessoryPanel> accessoriesPanel;
    /// The gem balance; may be null.
    platform::UIText* gemText = nullptr;
    /// The notification popup over the shop; may be null.
    platform::SceneObject* notifyPopup = nullptr;
    /// The message of the notification popup; may be null.
    platform::UIText* notifyMessage = nullptr;

    /// Switches every owned character's panel to the owned look: buy control hidden, select button
    /// shown, and pressable unless it is the selected character's.
    void UpdateItemPanel();
    /// Switches every owned accessory's panel to the owned look: buy control hidden, equip button
    /// shown, reading "Unequip" while worn and "Equip" while not.
    void UpdateAccessoriesPanel();
    /// Shows the stored balance (listener of GemChangeEvent).
    void UpdateGemText(const GemChangeEvent&);
    /// A tab button, passing itself: every tab button pressable but this one, which stands for the
    /// tab shown. Showing the tab's content is the layout's.
    void ClickButton(platform::UIButton& button);
    /// The select button of character `itemID`: stores it as selected and tells the scene. Makes no
    /// ownership check (only owned characters show the button).
    void SelectedCharacter(std::int32_t itemID);
    /// The buy control of character `itemID`: with at least its price in gems, owns and selects it
    /// and spends the price; with fewer, nothing at all happens.
    void UnlockItem(std::int32_t itemID);
    /// The buy control of accessory `accessoriesID` (counted from 1): with at least 6 gems, owns and
    /// wears it and spends 6; with fewer, nothing at all happens.
    void UnlockAccessories(std::int32_t accessoriesID);
    /// The equip button of accessory `accessoriesID`: takes it off when worn, puts it on when not,
    /// and logs "equip : " with the id. Other accessories stay as they are.
    void EquipAccessories(std::int32_t accessoriesID);
    /// The free-gems button: asks the ad manager for a gem video, with no check of its own, and
    /// shows "Ads Not Ready !" (logging "Ads not ready") when no video was ready to show.
    void ShowAdsGetGem();

protected:
    /// Registers for GemChangeEvent, shows the balance, refreshes both kinds of panel and only then
    /// marks character 0 as owned (so a new player's first visit still shows its buy control).
    void Started() override;

private:
    /// Queues GemChangeEvent, ChangeSettingEvent and SkinChangeEvent, in that order.
    static void AnnouncePurchase();
    void ShowBalance();
};

}  // namespace volley
