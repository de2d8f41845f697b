#pragma once
// The accessories the character wears: its seven attachment objects shown or hidden from the
// equipped state in the preference store, when the character is made and on every skin change.

#include "core/EventManager.h"
#include "core/GEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class SceneObject;
}

namespace volley {

class SkinEdit : public platform::ComponentOf<SkinEdit> {
public:
    /// The hat: always hidden.
    platform::SceneObject* Mu = nullptr;
    /// The ribbon: shown while accessory 2 is equipped.
    platform::SceneObject* No = nullptr;
    /// The beard: shown while accessory 3 is equipped.
    platform::SceneObject* Rau = nullptr;
    /// The stick: shown while accessory 4 is equipped.
    platform::SceneObject* Gay = nullptr;
    /// The left glove: always hidden.
    platform::SceneObject* TayTrai = nullptr;
    /// The right glove: always hidden.
    platform::SceneObject* TayPhai = nullptr;
    /// The glasses: shown while accessory 1 is equipped.
    platform::SceneObject* Kinh = nullptr;

    /// Listener of SkinChangeEvent: shows and hides the attachment objects.
    void UpdateSkin(const SkinChangeEvent& evt);

    SkinEdit() = default;
    /// A copy points at the copy's own attachment objects and registers itself.
    SkinEdit(const SkinEdit& other);

protected:
    void Started() override;
    void Destroyed() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Ref<EventManager> bus_;
};

}  // namespace volley
