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

std::string ReadPictures(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PicturesError(path.string() + ": cannot be read");
    std::ostringstream text;
    // Nothing read at all is a folder in the file's place, a read error or an empty file.
    if (!(text << in.rdbuf()) || in.bad())
        throw PicturesError(path.string() + ": cannot be read or is empty");
    return text.str();
}

void LoadPictures(platform::Engine& engine, const std::filesystem::path& path) {
    const std::string text = ReadPictures(path);
    try {
        platform::PictureLibrary::Install(engine).LoadJson(text, path.string());
    } catch (const std::exception& error) {
        // The library names the file and the field; the type tells the app it is a start-up fault.
        throw PicturesError(error.what());
    }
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
    LoadPictures(engine, assetsFolder / "pictures.json");
}

}  // namespace volley
