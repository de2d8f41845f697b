#pragma once
// Placed once in a scene: gives every button active when the scene starts its click sound, so that
// buttons need no sound set-up of their own.

#include "platform/engine/Component.h"

namespace volley {

class AutoAddSoundButton : public platform::ComponentOf<AutoAddSoundButton> {
protected:
    /// Adds a UIButtonSound to the object of every button on an object active now, unless the object
    /// carries one already (it would click twice). Buttons hidden now (popups not yet shown) get
    /// none.
    void Started() override;
};

}  // namespace volley
