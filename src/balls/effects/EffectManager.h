#pragma once
// Decoration for a screen: drops a randomly chosen item effect into view from above at once and
// then every six seconds of game time, for as long as its object is active. The copies leave by
// themselves (their templates carry the way out); the manager never removes them.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/time/Routine.h"

namespace platform {
class SceneObject;
}

namespace volley {

class EffectManager : public platform::ComponentOf<EffectManager> {
public:
    static constexpr float kSpawnInterval = 6.0f;
    /// Copies appear at this height, at an x drawn uniformly from -kSpawnHalfWidth to kSpawnHalfWidth.
    static constexpr float kSpawnHeight = 5.0f;
    static constexpr float kSpawnHalfWidth = 3.0f;

    /// The item effects to choose from (object templates); at least one is authored.
    std::vector<platform::SceneObject*> listItemEffect;

    /// Timed routine: PlayEffect(), then a wait of 6 s, without end.
    platform::Routine SupportSpawn();
    /// Creates one copy of a template drawn uniformly from `listItemEffect`, unparented, at
    /// (x, 5); returns it, or nullptr with no template to draw from.
    platform::SceneObject* PlayEffect();

protected:
    void Started() override;
};

}  // namespace volley
