/*
 * Keeps the stored sound setting, the button's picture and the music's mute in step: startup, the
 * settings event and a press all end in Apply, which writes the setting back even when it was only
 * read.
 */
#include "screens/UISoundButton.h"

#include "core/EventManager.h"
#include "persistence/SaveData.h"
#include "platform/audio/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/UIImage.h"

namespace volley {

void UISoundButton::Started() {
    EventManager::Instance()->AddListener(
        EventDelegate<ChangeSettingEvent>(this, &UISoundButton::ChangeSetting));
    CheckSetting();
}

void UISoundButton::CheckSetting() {
    Apply(SaveData::IsSoundOn());
}

void UISoundButton::ChangeSetting(const ChangeSettingEvent&) {
    CheckSetting();
}

void UISoundButton::SetSound() {
    // Starts from the stored setting, not the picture, so a press works with a null image too.
    Apply(!SaveData::IsSoundOn());
}

void UISoundButton::Apply(bool on) {
    if (on) {
        SaveData::TurnOnSound();
    } else {
        SaveData::TurnOffSound();
    }
    if (soundButtonImage != nullptr) soundButtonImage->picture = on ? soundOn : soundMute;
    if (auto* sound = GetEngine().Get<platform::SoundManager>()) sound->MuteMusic(!on);
}

}  // namespace volley
