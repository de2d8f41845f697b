#pragma once
// The sound on/off button: shows the stored sound setting with one of two pictures, switches it when
// pressed, and applies it to the music's mute.

#include <string>

#include "core/GEvent.h"
#include "platform/engine/Component.h"

namespace platform {
class UIImage;
}

namespace volley {

class UISoundButton : public platform::ComponentOf<UISoundButton> {
public:
    /// The picture (a name in the engine's PictureLibrary) shown while sound is on.
    std::string soundOn;
    /// The picture shown while sound is off.
    std::string soundMute;
    /// The button's image that shows one of the two pictures; not owned, may be null (nothing shown).
    platform::UIImage* soundButtonImage = nullptr;

    /// Shows and applies the stored setting, and stores it explicitly (a new player's default "on"
    /// becomes a stored "on").
    void CheckSetting();
    /// Event bus listener: the setting is shown and applied again.
    void ChangeSetting(const ChangeSettingEvent&);
    /// The press of the sound button: switches the stored setting, the picture and the music's mute.
    /// The layout binds it to the button's click; this component does not, so that one press is
    /// never counted twice. Sends no event.
    void SetSound();

protected:
    /// Registers ChangeSetting on the event bus, then CheckSetting.
    void Started() override;

private:
    /// Stores `on`, shows its picture and mutes the music exactly when it is off.
    void Apply(bool on);
};

}  // namespace volley
