#pragma once
// Shows how many things of a set are enabled, as "There are N things.", refreshed in the frame after
// the count changes.

#include "platform/engine/Component.h"

namespace platform {
class UIText;
}

namespace volley {

class ThingRuntimeSet;

class ThingMonitor : public platform::ComponentOf<ThingMonitor> {
public:
    /// The set it counts; authored, not owned.
    ThingRuntimeSet* Set = nullptr;
    /// The label that shows the count; authored.
    platform::UIText* Text = nullptr;
    /// The count shown last; -1 until the first frame, so that frame always refreshes the label.
    int previousCount = -1;

    /// Writes "There are " + the set's count + " things." into the label.
    void UpdateText();

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Enabled() override;
    void Frame() override;

private:
    int Count() const;
};

}  // namespace volley
