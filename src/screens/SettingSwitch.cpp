/*
 * Toggle writes the opposite of what read returns, then reads again for the label, so no copy is
 * kept here.
 */
#include "screens/SettingSwitch.h"

#include "platform/render/UIText.h"

namespace volley {

void SettingSwitch::Enabled() {
    Refresh();
}

void SettingSwitch::Toggle() {
    if (!read || !write) return;
    write(!read());
    Refresh();
}

void SettingSwitch::Refresh() {
    if (!label || !read) return;
    label->text = caption + (read() ? ": On" : ": Off");
}

}  // namespace volley
