#pragma once
// Switches off the things of a set: all of them, or one picked at random. Bound to controls.

#include "platform/engine/Component.h"

namespace volley {

class ThingRuntimeSet;

class ThingDisabler : public platform::ComponentOf<ThingDisabler> {
public:
    /// The set whose things it deactivates; authored, not owned.
    ThingRuntimeSet* Set = nullptr;

    /// Deactivates the scene object of every thing in the set; the set is empty afterwards (unless a
    /// thing's object is switched on again by the deactivation itself).
    void DisableAll();
    /// Deactivates the scene object of one thing of the set, drawn uniformly from the engine's seeded
    /// generator. With no thing in the set it does nothing and draws no number.
    void DisableRandom();
};

}  // namespace volley
