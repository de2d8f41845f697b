#include "balls/effects/EffectAllClear.h"

#include "platform/engine/SceneObject.h"

namespace volley {

void EffectAllClear::RemapReferences(const platform::CloneMap& map) {
    for (platform::SceneObject*& firework : fireworks) firework = map(firework);
}

void EffectAllClear::Started() {
    StartRoutine(PlayEffect());
}

platform::Routine EffectAllClear::PlayEffect() {
    // By index: the list is authored data and stays as it is while the routine runs.
    for (size_t i = 0; i < fireworks.size(); ++i) {
        co_await platform::WaitSeconds{kFireworkInterval};
        if (fireworks[i]) fireworks[i]->SetActive(true);
    }
}

}  // namespace volley
