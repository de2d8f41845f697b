/*
 * Maps each scene name to the function that fills that scene, and hands these pairs to the engine
 * as callbacks; the list of names comes from the same table, so a new scene needs just one row.
 */
#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/GameServices.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainGameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RuntimeSetSampleScene.h"

namespace volley {
namespace {

struct AuthoredScene {
    const char* name;
    void (*build)(platform::Scene&, GameServices&);
};

/// Every scene of the game, in one table, so that what is registered and what is listed agree.
constexpr AuthoredScene kScenes[] = {
    {MainMenuNames::kSceneName, &BuildMainMenu},
    {LevelSelectNames::kSceneName, &BuildLevelSelect},
    {MainGameLayout::kSceneName, &BuildMainGame},
    {RuntimeSetSampleNames::kSceneName, &BuildRuntimeSetSample},
};

}  // namespace

void RegisterGameScenes(platform::Engine& engine, GameServices& services) {
    for (const AuthoredScene& scene : kScenes) {
        // The callback copies the builder's pointer but holds `services` by reference, so one
        // GameServices object serves all the scenes.
        engine.RegisterScene(
            scene.name, [&services, build = scene.build](platform::Scene& built) { build(built, services); });
    }
}

std::vector<std::string> GameSceneNames() {
    std::vector<std::string> names;
    for (const AuthoredScene& scene : kScenes) names.emplace_back(scene.name);
    return names;
}

const char* FirstSceneName(bool modeGiven) {
    // Both names have rows in kScenes, so either can be loaded once RegisterGameScenes has run.
    return modeGiven ? MainGameLayout::kSceneName : MainMenuNames::kSceneName;
}

}  // namespace volley
