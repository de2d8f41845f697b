/*
 * Polls the set's size each frame and rewrites the label on enabling and whenever that size
 * changes.
 */
#include "samples/ThingMonitor.h"

#include <string>

#include "platform/render/UIText.h"
#include "samples/ThingRuntimeSet.h"

namespace volley {

void ThingMonitor::UpdateText() {
    if (!Text) return;
    Text->text = "There are " + std::to_string(Count()) + " things.";
}

void ThingMonitor::RemapReferences(const platform::CloneMap& map) {
    // Only the label is remapped; Set keeps pointing at the shared asset.
    Text = map(Text);
}

void ThingMonitor::Enabled() {
    UpdateText();
}

void ThingMonitor::Frame() {
    const int count = Count();
    if (previousCount == count) return;
    UpdateText();
    previousCount = count;
}

int ThingMonitor::Count() const {
    return Set ? static_cast<int>(Set->Items.size()) : 0;
}

}  // namespace volley
