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

namespace volley {
namespace {

void SetChildActive(platform::SceneObject& panel, int child, bool active) {
    if (platform::SceneObject* object = panel.Child(child)) object->SetActive(active);
}

platform::UIButton* ChildButton(platform::SceneObject& panel, int child) {
    platform::SceneObject* object = panel.Child(child);
    return object ? object->GetComponent<platform::UIButton>() : nullptr;
}

platform::UIText* EquipLabel(platform::SceneObject& panel) {
    platform::SceneObject* button = panel.Child(UIShop::kAccessoryEquipChild);
    platform::SceneObject* label = button ? button->Child(0) : nullptr;
    return label ? label->GetComponent<platform::UIText>() : nullptr;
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

void UIShop::UpdateItemPanel() {
    const std::int32_t selected = SaveData::GetItemSelected();
    for (std::size_t i = 0; i < itemsPanel.size(); ++i) {
        const auto id = static_cast<std::int32_t>(i);
        if (itemsPanel[i] == nullptr || !SaveData::IsItemUnlock(id)) continue;
        platform::SceneObject& panel = *itemsPanel[i];
        SetChildActive(panel, kItemBuyChild, false);
        SetChildActive(panel, kItemSelectChild, true);
        if (platform::UIButton* select = ChildButton(panel, kItemSelectChild))
            select->interactable = id != selected;
    }
}

void UIShop::UpdateAccessoriesPanel() {
    for (std::size_t i = 0; i < accessoriesPanel.size(); ++i) {
        const auto id = static_cast<std::int32_t>(i) + 1;
        if (accessoriesPanel[i] == nullptr || !SaveData::IsAccessoriesUnlock(id)) continue;
        platform::SceneObject& panel = *accessoriesPanel[i];
        SetChildActive(panel, kAccessoryBuyChild, false);
        SetChildActive(panel, kAccessoryEquipChild, true);
        if (platform::UIText* label = EquipLabel(panel))
            label->text = SaveData::IsAccessoriesEquip(id) ? kUnequipText : kEquipText;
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
    button.interactable = false;
}

void UIShop::SelectedCharacter(std::int32_t itemID) {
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
    const std::int32_t price = playerList->list[static_cast<std::size_t>(itemID)].GemValue;
    if (SaveData::GetGem() < price) return;
    SaveData::UnlockItem(itemID);
    SaveData::SetCurrentItem(itemID);
    SaveData::SpendGem(price);
    AnnouncePurchase();
    UpdateItemPanel();
}

void UIShop::UnlockAccessories(std::int32_t accessoriesID) {
    if (SaveData::GetGem() < kAccessoryPrice) return;
    SaveData::EquipAccessories(accessoriesID);
    SaveData::SpendGem(kAccessoryPrice);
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
    EventManager::Instance()->QueueEvent(SkinChangeEvent{});
}

void UIShop::ShowAdsGetGem() {
    AdsManager::Instance()->ShowRewardedGemAd();
}

void UIShop::AnnouncePurchase() {
    EventManager* bus = EventManager::Instance();
    bus->QueueEvent(GemChangeEvent{});
    bus->QueueEvent(ChangeSettingEvent{});
    bus->QueueEvent(SkinChangeEvent{});
}

}  // namespace volley
