#pragma once
// The all-clear celebration: lights its fireworks one after another, half a second of game time
// apart, the first time its object is active.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/time/Routine.h"

namespace platform {
class SceneObject;
}

namespace volley {

class EffectAllClear : public platform::ComponentOf<EffectAllClear> {
public:
    static constexpr float kFireworkInterval = 0.5f;

    /// The fireworks, authored deactivated, lit in this order; usually children of this object.
    std::vector<platform::SceneObject*> fireworks;

    /// Timed routine: waits 0.5 s before each firework and activates it; an empty list does nothing.
    platform::Routine PlayEffect();

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Started() override;
};

}  // namespace volley
