#pragma once
// The first game ever shows how to play: an arrow that moves up from the launch point and "drag to
// aim, release to shoot", until the first volley leaves. The preference store remembers that volley,
// so the hint never shows again on this device.

#include "core/GEvent.h"
#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
}

namespace volley {

class FirstRunHint : public platform::ComponentOf<FirstRunHint> {
public:
    /// The hint's pictures and text (no pointer target, so a press through it aims); authored
    /// inactive.
    platform::SceneObject* hint = nullptr;

    /// Listener: the first ball of a volley has left.
    void VolleyLeft(const SpawnBallEvent&);

protected:
    void Started() override;
};

}  // namespace volley
