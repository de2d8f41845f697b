#pragma once
// Takes an effect object off the screen a fixed time of game time after it first became active:
// destroys it, or only deactivates it so that a scene may show it again.

#include "platform/engine/Component.h"
#include "platform/time/Routine.h"

namespace volley {

class AutoDestroy : public platform::ComponentOf<AutoDestroy> {
public:
    /// Seconds of game time from the first start to the removal.
    float timeToDestroy = 0.0f;
    /// True: deactivate the object; false: destroy it.
    bool isDeactive = false;

    /// Timed routine: waits `timeToDestroy`, then deactivates or destroys the object. Started once,
    /// so an object activated again after it was deactivated counts down no more.
    platform::Routine Delay();
    /// Deactivates the object at once (bound to controls or animation events by the scenes).
    void Deactive();

protected:
    void Started() override;
};

}  // namespace volley
