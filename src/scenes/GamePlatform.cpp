#include "scenes/GamePlatform.h"

#include <stdexcept>

#include "platform/adnet/SimulatedAdNetworks.h"
#include "platform/audio/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/files/PackagedResources.h"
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

constexpr const char* kPicturesFile = "pictures.json";
/// The pictures are authored data like the configuration assets, and as small.
constexpr std::size_t kMaxPicturesBytes = 1024 * 1024;

std::string ReadPictures(const std::filesystem::path& assetsFolder) {
    try {
        return platform::PackagedResources::LoadFile(assetsFolder, kPicturesFile, kMaxPicturesBytes);
    } catch (const platform::ResourceError& error) {
        throw PicturesError(error.what());  // it names the file and says why
    }
}

void LoadPictures(platform::Engine& engine, const std::filesystem::path& assetsFolder) {
    const std::string text = ReadPictures(assetsFolder);
    const std::filesystem::path path = assetsFolder / kPicturesFile;
    try {
        platform::PictureLibrary::Install(engine).LoadPicturesFile(text, path.string());
    } catch (const std::exception& error) {
        // The library names the file and the field; the type tells the app it is a start-up fault.
        throw PicturesError(error.what());
    }
}

}  // namespace

void InstallGamePlatform(platform::Engine& engine, int width, int height,
                         const std::filesystem::path& assetsFolder,
                         const std::optional<platform::adnet::AdSimulation>& adverts) {
    platform::Input::Install(engine);
    platform::Screen::Install(engine).SetSize(width, height);
    platform::UISystem::Install(engine);
    ConfigureLayers(engine.AddSubsystem(std::make_unique<platform::PhysicsWorld>()));
    platform::Tweens::Install(engine);
    platform::SoundManager::Install(engine);
    LoadPictures(engine, assetsFolder);
    if (adverts) platform::adnet::SimulatedAdNetworks::Install(engine, *adverts);
}

}  // namespace volley
