/*
 * Sells and equips characters and accessories against the stored gem balance. Each purchase or
 * choice is written to the saved data first; the panels are then redrawn from that data, and
 * queued events let the rest of the scene follow. A refused purchase ends before any event or
 * redraw.
 */
#include "screens/UIShop.h"

#include <string>

#include "ads/AdsManager.h"
#include "core/EventManager.h"
#include "persistence/PlayerList.h"
#include "persistence/SaveData.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"
#include "screens/UIManager.h"
#include "screens/WidgetKit.h"

namespace volley {
namespace {

void SetActive(platform::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the whole object that carries the button, which hides it; `interactable` only decides
// whether it can be pressed.
void SetActive(platform::UIButton* button, bool active) {
    if (button) button->Owner().SetActive(active);
}

}  // namespace

void UIShop::Started() {
    EventManager::Instance()->AddListener(EventDelegate<GemChangeEvent>(this, &UIShop::UpdateGemText));
    // Before the refreshes: a new player plays character 0 from the first game on, so the first
    // visit shows it owned and selected, not for sale.
    SaveData::UnlockItem(0);
    ShowBalance();
    UpdateItemPanel();
    UpdateAccessoriesPanel();
}

// Works in one direction only: panels of characters not owned are passed over and keep their
// authored look.
void UIShop::UpdateItemPanel() {
    const std::int32_t selected = SaveData::GetItemSelected();
    for (std::size_t i = 0; i < itemsPanel.size(); ++i) {
        const auto id = static_cast<std::int32_t>(i);
        if (itemsPanel[i].panel == nullptr || !SaveData::IsItemUnlock(id)) continue;
        const CharacterPanel& panel = itemsPanel[i];
        SetActive(panel.buy, false);
        SetActive(panel.select, true);
        // Set on every owned panel at each pass, so that moving the selection from 0 to 2 frees
        // button 0 as well as blocking button 2.
        if (panel.select) panel.select->interactable = id != selected;
    }
}

void UIShop::UpdateAccessoriesPanel() {
    for (std::size_t i = 0; i < accessoriesPanel.size(); ++i) {
        const auto id = static_cast<std::int32_t>(i) + 1;
        if (accessoriesPanel[i].panel == nullptr || !SaveData::IsAccessoriesUnlock(id)) continue;
        const AccessoryPanel& panel = accessoriesPanel[i];
        SetActive(panel.buy, false);
        SetActive(panel.equip, true);
        if (panel.equipLabel)
            panel.equipLabel->text = SaveData::IsAccessoriesEquip(id) ? kUnequipText : kEquipText;
    }
}

void UIShop::UpdateGemText(const GemChangeEvent&) {
    ShowBalance();
}

void UIShop::ShowBalance() {
    if (gemText) gemText->text = std::to_string(SaveData::GetGem());
}

void UIShop::ClickButton(platform::UIButton& button) {
    for (platform::UIButton* tab : listButton) {
        if (tab) tab->interactable = true;
    }
    // Must follow the loop, which would otherwise make the pressed tab pressable again.
    button.interactable = false;
}

void UIShop::SelectedCharacter(std::int32_t itemID) {
    // Stored before the events and the redraw, because both the listeners and UpdateItemPanel read
    // the selection from the saved data.
    SaveData::SetCurrentItem(itemID);
    EventManager* bus = EventManager::Instance();
    bus->QueueEvent(ChangeSettingEvent{});
    bus->QueueEvent(SkinChangeEvent{});
    UpdateItemPanel();
}

void UIShop::UnlockItem(std::int32_t itemID) {
    // A panel bound to a character the list does not hold sells nothing, rather than reading past
    // the list.
    if (playerList == nullptr || itemID < 0 || static_cast<std::size_t>(itemID) >= playerList->list.size()) {
        return;
    }
    // The price comes from the character list, not from the text on the panel.
    const std::int32_t price = playerList->list[static_cast<std::size_t>(itemID)].GemValue;
    if (!SaveData::BuyItem(itemID, price)) return;
    AnnouncePurchase();
    UpdateItemPanel();
}

void UIShop::UnlockAccessories(std::int32_t accessoriesID) {
    if (!SaveData::BuyAccessories(accessoriesID, kAccessoryPrice)) return;
    AnnouncePurchase();
    UpdateAccessoriesPanel();
}

void UIShop::EquipAccessories(std::int32_t accessoriesID) {
    if (SaveData::IsAccessoriesEquip(accessoriesID)) {
        SaveData::UnEquipAccessories(accessoriesID);
    } else {
        SaveData::EquipAccessories(accessoriesID);
    }
    platform::Log::Info("equip : " + std::to_string(accessoriesID));
    UpdateAccessoriesPanel();
    // Wearing changes neither the balance nor the bonuses, so only the skin event is sent.
    EventManager::Instance()->QueueEvent(SkinChangeEvent{});
}

void UIShop::ShowAdsGetGem() {
    AdsManager* ads = AdsManager::Instance();
    // Read before the request, which may itself change whether a video is ready.
    const bool ready = ads->IsRewardedVideoReady();
    ads->ShowRewardedGemAd();
    if (ready || notifyPopup == nullptr) return;
    // The tap is answered: a video that failed to load comes back by itself, later.
    platform::Log::Info("Ads not ready");
    if (notifyMessage) notifyMessage->text = UIManager::kAdsNotReady;
    notifyPopup->SetActive(true);
}

// The first event refreshes the gem balance here and in the HUD, the second the HUD's bonus
// labels, and the third replaces the character figure.
void UIShop::AnnouncePurchase() {
    EventManager* bus = EventManager::Instance();
    bus->QueueEvent(GemChangeEvent{});
    bus->QueueEvent(ChangeSettingEvent{});
    bus->QueueEvent(SkinChangeEvent{});
}

}  // namespace volley
