/*
 * Sets up the game on a data folder for one test, then drives it by pointer events and frames. The
 * constructor puts the folder, resource, network and save-store settings in place before it
 * installs the platform and registers the scenes; the destructor quits the engine before it
 * withdraws the store. Pointer calls turn world points into screen points through the active
 * scene's main camera, so a scene with one must be loaded first. A frame follows each pointer
 * event, so the game handles it before the next one comes.
 */
#include "support/GameHarness.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISystem.h"

#include "persistence/SaveData.h"
#include "platform/device/Reachability.h"
#include "platform/files/DataFolder.h"
#include "platform/files/PackagedResources.h"
#include "platform/render/Camera.h"
#include "scenes/GamePlatform.h"
#include "scenes/GameScenes.h"
#include "scenes/MainGameScene.h"

namespace testing_support {
namespace {
const std::filesystem::path kAssets = VOLLEY_ASSETS_DIR;
}

GameHarness::GameHarness(int screenWidth, int screenHeight)
    : GameHarness(GameHarnessOptions{.screenWidth = screenWidth,
                                     .screenHeight = screenHeight,
                                     .dataDir = {},
                                     .adverts = {},
                                     .installAdNetworks = {}}) {}

// Members are initialised in the order the class declares them: dataDir_ may take its path from
// tempDir_, and services_ is built from assets_, so those declarations must keep their order.
GameHarness::GameHarness(const GameHarnessOptions& options)
    : dataDir_(options.dataDir.empty() ? tempDir_.Path() : options.dataDir),
      assets_(kAssets / "config"),
      services_{assets_} {
    const int screenWidth = options.screenWidth;
    const int screenHeight = options.screenHeight;
    platform::DataFolder::SetOverride(dataDir_);
    platform::PackagedResources::SetRoot(kAssets);
    platform::Reachability::Force(false);
    store_.emplace(dataDir_ / platform::Preferences::kFileName);
    // SaveData is given the address of store_, so it must be handed nullptr again before this
    // harness goes.
    volley::SaveData::UseStore(&*store_);
    if (options.installAdNetworks) {
        // With std::nullopt in place of the simulated networks, only the test's own are added
        // afterwards; options.adverts has no effect on this path.
        volley::InstallGamePlatform(GetEngine(), screenWidth, screenHeight, kAssets, std::nullopt);
        options.installAdNetworks(GetEngine());
    } else {
        volley::InstallGamePlatform(GetEngine(), screenWidth, screenHeight, kAssets, options.adverts);
    }
    volley::RegisterGameScenes(GetEngine(), services_);
}

GameHarness::~GameHarness() {
    // The scene goes before the store it may still write to.
    GetEngine().Quit();
    volley::SaveData::UseStore(nullptr);
    platform::DataFolder::SetOverride({});
    platform::Reachability::Force(std::nullopt);
}

platform::adnet::SimulatedAdNetworks* GameHarness::AdNetworks() {
    // The cast gives nullptr when the networks on the engine are of another type.
    return dynamic_cast<platform::adnet::SimulatedAdNetworks*>(platform::adnet::AdNetworks::Of(GetEngine()));
}

platform::Scene& GameHarness::LoadMainGame() {
    GetEngine().LoadScene(volley::MainGameLayout::kSceneName);
    return Scene();
}

platform::Scene& GameHarness::LoadGameScene(const std::string& name) {
    GetEngine().LoadScene(name);
    return Scene();
}

platform::Scene& GameHarness::Load(const std::string& name, std::function<void(platform::Scene&)> build) {
    return harness_.Load(name, std::move(build));
}

platform::Vec2 GameHarness::ToScreen(platform::Vec2 world) {
    return platform::Camera::Main(Scene())->WorldToScreen(world);
}

void GameHarness::PressAt(platform::Vec2 world) {
    const platform::Vec2 at = ToScreen(world);
    GetInput().PointerDown(at.x, at.y);
    Step();
}

void GameHarness::DragTo(platform::Vec2 world) {
    const platform::Vec2 at = ToScreen(world);
    GetInput().PointerMove(at.x, at.y);
    Step();
}

void GameHarness::ReleaseAt(platform::Vec2 world) {
    const platform::Vec2 at = ToScreen(world);
    GetInput().PointerUp(at.x, at.y);
    Step();
}

void GameHarness::Swipe(platform::Vec2 from, platform::Vec2 to, int frames) {
    PressAt(from);
    // The drag ends exactly on `to`: with 4 frames it stops at 1/4, 2/4, 3/4 and 4/4 of the way,
    // so a whole swipe takes 6 frames with its press and release. With 0 frames there is no drag
    // at all.
    for (int i = 1; i <= frames; ++i) DragTo(from + (to - from) * (static_cast<float>(i) / frames));
    ReleaseAt(to);
}

bool GameHarness::PressButton(const std::string& name) {
    for (platform::UIButton* button : Scene().FindComponents<platform::UIButton>()) {
        if (button->Owner().Name() != name || !button->Owner().IsActiveInScene()) continue;
        const auto* image = button->Owner().GetComponent<platform::UIImage>();
        if (!image) continue;
        const platform::Rect rect = image->ScreenRect();
        const platform::Vec2 centre = (rect.min + rect.max) * 0.5f;
        // A button under a panel is shown yet out of a finger's reach, so the search goes on to
        // another of the same name.
        if (platform::UISystem::ButtonAt(Scene(), centre) != button) continue;
        GetInput().PointerDown(centre.x, centre.y);
        Step();
        GetInput().PointerUp(centre.x, centre.y);
        Step();
        return true;
    }
    return false;
}

bool GameHarness::StepUntil(const std::function<bool()>& done, double maxGameSeconds) {
    const double end = Now() + maxGameSeconds;
    // The condition is tested before the time limit, so one that already holds costs no frame, and
    // one met by the very last frame still counts.
    while (!done()) {
        // Game time that stands still (the game-over panel holds it at 0) never reaches the end.
        if (Now() >= end || GetEngine().Clock().SpeedFactor() <= 0.0f) return false;
        Step();
    }
    return true;
}

}  // namespace testing_support
