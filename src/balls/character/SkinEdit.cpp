/*
 * Matches the character's attachments to the saved equipment, once at start and again on each
 * SkinChangeEvent. UpdateSkin sets all seven from the store each time, so it needs no memory of
 * what was worn before.
 */
#include "balls/character/SkinEdit.h"

#include "persistence/SaveData.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/SceneObject.h"

namespace volley {
namespace {

// An attachment left null is skipped, so a character need not have all seven.
void Show(platform::SceneObject* attachment, bool shown) {
    if (attachment) attachment->SetActive(shown);
}

}  // namespace

// bus_ is left out on purpose: the copy fills it in its own Started.
SkinEdit::SkinEdit(const SkinEdit& other)
    : ComponentOf(other),
      Mu(other.Mu),
      No(other.No),
      Rau(other.Rau),
      Gay(other.Gay),
      TayTrai(other.TayTrai),
      TayPhai(other.TayPhai),
      Kinh(other.Kinh) {}

void SkinEdit::Started() {
    bus_ = EventManager::Instance();
    bus_->AddListener(EventDelegate<SkinChangeEvent>(this, &SkinEdit::UpdateSkin));
    // A new character wears what is equipped at once, without waiting for a change.
    UpdateSkin(SkinChangeEvent{});
}

void SkinEdit::Destroyed() {
    if (EventManager* bus = bus_.Get())
        bus->RemoveListener(EventDelegate<SkinChangeEvent>(this, &SkinEdit::UpdateSkin));
}

void SkinEdit::UpdateSkin(const SkinChangeEvent&) {
    Show(Mu, false);
    Show(No, SaveData::IsAccessoriesEquip(2));
    Show(Rau, SaveData::IsAccessoriesEquip(3));
    Show(Gay, SaveData::IsAccessoriesEquip(4));
    Show(TayTrai, false);
    Show(TayPhai, false);
    Show(Kinh, SaveData::IsAccessoriesEquip(1));
}

void SkinEdit::RemapReferences(const platform::CloneMap& map) {
    // Walks the addresses of the members, so that each remapped pointer is written back into its
    // field.
    for (platform::SceneObject** attachment : {&Mu, &No, &Rau, &Gay, &TayTrai, &TayPhai, &Kinh}) {
        *attachment = map(*attachment);
    }
}

}  // namespace volley
