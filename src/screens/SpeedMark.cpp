/*
 * Follows the game speed each frame, showing the factor while it is hastened and hiding the label
 * otherwise.
 */
#include "screens/SpeedMark.h"

#include <cstdio>

#include "core/GameSpeed.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UIText.h"

namespace volley {

std::string SpeedMark::MarkFor(float factor) {
    char buffer[16];
    // %g drops trailing zeros: 2.0 gives "x2" and 2.5 gives "x2.5".
    std::snprintf(buffer, sizeof buffer, "x%g", static_cast<double>(factor));
    return buffer;
}

void SpeedMark::Frame() {
    if (!gameSpeed || !label) return;
    const bool shown = gameSpeed->Hastened();
    // Only the label's object is switched; this component's own stays active to show it again.
    if (label->Owner().ActiveSelf() != shown) label->Owner().SetActive(shown);
    if (shown) {
        const std::string mark = MarkFor(gameSpeed->Factor());
        if (label->text != mark) label->text = mark;
    }
}

}  // namespace volley
