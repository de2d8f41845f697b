#pragma once
// A button that switches one of the player's settings on and off: its label says the setting and
// its state ("Guide: On"), read again whenever the button is shown, and a press flips it.

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace platform {
class UIText;
}

namespace volley {

class SettingSwitch : public platform::ComponentOf<SettingSwitch> {
public:
    /// The setting's name on the label, before ": On" or ": Off".
    std::string caption;
    /// The button's label; authored.
    platform::UIText* label = nullptr;
    /// Reads the setting now; authored.
    std::function<bool()> read;
    /// Writes (and applies) the setting; authored.
    std::function<void(bool)> write;

    /// Flips the setting and shows its new state (the button's press).
    void Toggle();
    /// Shows the setting's state on the label.
    void Refresh();

protected:
    void Enabled() override;
};

}  // namespace volley
