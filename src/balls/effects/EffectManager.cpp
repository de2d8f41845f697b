/*
 * One endless routine, begun in Started(), spawns a copy and then waits, drawing the template and
 * the x from the engine's random numbers.
 */
#include "balls/effects/EffectManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace volley {

void EffectManager::Started() {
    StartRoutine(SupportSpawn());
}

platform::Routine EffectManager::SupportSpawn() {
    for (;;) {
        PlayEffect();
        co_await platform::WaitSeconds{kSpawnInterval};
    }
}

platform::SceneObject* EffectManager::PlayEffect() {
    // An empty list is an authoring fault; drawing from it would index past the end.
    if (listItemEffect.empty()) return nullptr;
    platform::Random& random = GetEngine().RandomNumbers();
    // Relies on the integer Range leaving out its upper bound: three templates must give 0, 1 or
    // 2.
    const int index = random.Range(0, static_cast<int>(listItemEffect.size()));
    const platform::SceneObject* chosen = listItemEffect[static_cast<size_t>(index)];
    // A null entry uses up its turn: nothing appears until the next interval.
    if (!chosen) return nullptr;
    const float x = random.Range(-kSpawnHalfWidth, kSpawnHalfWidth);
    return &GetScene().Instantiate(*chosen, {x, kSpawnHeight});
}

}  // namespace volley
