#pragma once
// A kind of thing that carries a value of its own, to show that derived things register like any other.

#include "platform/engine/Component.h"
#include "samples/Thing.h"

namespace volley {

class TestThing : public platform::ComponentOf<TestThing, Thing> {
public:
    /// Authored; nothing reads it.
    int a = 0;
};

}  // namespace volley
