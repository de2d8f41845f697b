#include "scenes/GamePlatform.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/audio/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Screen.h"
#include "platform/render/UISystem.h"
#include "platform/tween/Tweens.h"

namespace volley {
namespace {

void ConfigureLayers(platform::PhysicsWorld& world) {
    for (int a = 0; a < platform::PhysicsLayers::kCount; ++a) {
        for (int b = a; b < platform::PhysicsLayers::kCount; ++b) world.SetLayersCollide(a, b, false);
    }
    world.NameLayer(kBallLayer, "Ball");
    world.NameLayer(kBlockLayer, "Block");
    world.NameLayer(kPickupLayer, "Pickup");
    world.NameLayer(kWallLayer, "Wall");
    world.NameLayer(kCollectorLayer, "Collector");
    world.NameLayer(kLineLayer, "Line");
    // Balls hit blocks, walls and the collector and pass through pickups, never each other; the
    // field's objects reach the two lines near the bottom.
    world.SetLayersCollide(kBallLayer, kBlockLayer, true);
    world.SetLayersCollide(kBallLayer, kPickupLayer, true);
    world.SetLayersCollide(kBallLayer, kWallLayer, true);
    world.SetLayersCollide(kBallLayer, kCollectorLayer, true);
    world.SetLayersCollide(kBlockLayer, kLineLayer, true);
    world.SetLayersCollide(kPickupLayer, kLineLayer, true);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void InstallGamePlatform(platform::Engine& engine, int width, int height,
                         const std::filesystem::path& assetsFolder) {
    platform::Input::Install(engine);
    platform::Screen::Install(engine).SetSize(width, height);
    platform::UISystem::Install(engine);
    ConfigureLayers(engine.AddSubsystem(std::make_unique<platform::PhysicsWorld>()));
    platform::Tweens::Install(engine);
    platform::SoundManager::Install(engine);
    const std::filesystem::path pictures = assetsFolder / "pictures.json";
    platform::PictureLibrary::Install(engine).LoadJson(ReadFile(pictures), pictures.string());
}

}  // namespace volley
