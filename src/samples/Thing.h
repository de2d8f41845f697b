#pragma once
// A thing of the runtime-set sample: it is in its set exactly while it is enabled.

#include "platform/engine/Component.h"

namespace volley {

class ThingRuntimeSet;

class Thing : public platform::ComponentOf<Thing> {
public:
    /// The set this thing registers with; authored, shared with other things (not owned). A thing
    /// without a set registers nowhere.
    ThingRuntimeSet* RuntimeSet = nullptr;

protected:
    /// Joins the set, at its end.
    void Enabled() override;
    /// Leaves the set, so it never lists a thing that is off (or destroyed: that disables first).
    void Disabled() override;
};

}  // namespace volley
