#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/GameServices.h"
#include "scenes/MainGameScene.h"

namespace volley {

void RegisterGameScenes(platform::Engine& engine, GameServices& services) {
    engine.RegisterScene(MainGameLayout::kSceneName, [&services](platform::Scene& scene) { BuildMainGame(scene, services); });
}

const char* FirstSceneName() { return MainGameLayout::kSceneName; }

}  // namespace volley
