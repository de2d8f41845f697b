#pragma once
// The runtime set of the sample's things: every enabled Thing that points at it.

#include "samples/RuntimeSet.h"

namespace volley {

class Thing;

/// Adds nothing to the generic set; a type of its own lets components name the set they hold.
class ThingRuntimeSet : public RuntimeSet<Thing> {
public:
    using RuntimeSet<Thing>::RuntimeSet;
};

}  // namespace volley
