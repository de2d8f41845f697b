#pragma once
// The headless harness with the game's platform: input, screen, UI, physics with the game's layers,
// tweens, silent sound and the game's pictures; the authored configuration assets (fresh for each
// harness, so values written at run time never leak between tests); a preference store and data
// folder in a temporary folder. Scenes are the game's own ("MainGame") or built by the test.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "persistence/ConfigAssets.h"
#include "platform/adnet/AdSimulation.h"
#include "platform/adnet/SimulatedAdNetworks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Vec2.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "scenes/GameServices.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace testing_support {

struct GameHarnessOptions {
    int screenWidth = 1080;
    int screenHeight = 1920;
    /// The data folder (saved game, preference store); empty: a temporary folder of the harness's
    /// own. A second harness on the same folder is the game's next run on the same device.
    std::filesystem::path dataDir;
    /// How the simulated advert networks behave (the scripted viewer, every load filled).
    platform::adnet::AdSimulation adverts;
    /// Adds advert networks of the test's own instead of the simulated ones (empty: the simulated).
    std::function<void(platform::Engine&)> installAdNetworks;
};

class GameHarness {
public:
    explicit GameHarness(int screenWidth = 1080, int screenHeight = 1920);
    explicit GameHarness(const GameHarnessOptions& options);
    ~GameHarness();

    platform::Engine& GetEngine() { return harness_.GetEngine(); }
    platform::Scene& Scene() { return harness_.Scene(); }
    platform::LogCapture& LogLines() { return harness_.LogLines(); }
    volley::ConfigAssets& Assets() { return assets_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    platform::Input& GetInput() { return *GetEngine().Get<platform::Input>(); }
    /// The simulated advert networks; nullptr when the test installed networks of its own.
    platform::adnet::SimulatedAdNetworks* AdNetworks();

    /// Loads the game's "MainGame" scene at once.
    platform::Scene& LoadMainGame();
    /// Loads one of the game's scenes ("MainMenu", "LevelSelected", ...) at once.
    platform::Scene& LoadGameScene(const std::string& name);
    /// Registers and loads a scene built by the test.
    platform::Scene& Load(const std::string& name, std::function<void(platform::Scene&)> build);

    void Step(int frames = 1) { harness_.Step(frames); }
    void StepGameSeconds(double seconds) { harness_.StepGameSeconds(seconds); }
    void SetSpeed(float factor) { harness_.SetSpeed(factor); }
    double Now() { return harness_.Now(); }

    // --- The pointer, given in world units through the scene's main camera. One frame each. ---
    void PressAt(platform::Vec2 world);
    void DragTo(platform::Vec2 world);
    void ReleaseAt(platform::Vec2 world);
    /// Press at `from`, drag to `to` over `frames` frames, release there.
    void Swipe(platform::Vec2 from, platform::Vec2 to, int frames = 4);
    platform::Vec2 ToScreen(platform::Vec2 world);
    /// Presses the middle of the shown button named `name` and releases it on the next frame, as a
    /// finger does (one frame each); false, with nothing pressed, when no shown button of that
    /// name is what a press there reaches.
    bool PressButton(const std::string& name);

    /// Steps until `done` holds or `maxGameSeconds` of game time have passed, or game time stands
    /// still (the speed factor is 0); returns `done`.
    bool StepUntil(const std::function<bool()>& done, double maxGameSeconds);

private:
    TempDir tempDir_;
    std::filesystem::path dataDir_;
    volley::ConfigAssets assets_;
    std::optional<platform::Preferences> store_;
    volley::GameServices services_;
    Harness harness_;
};

}  // namespace testing_support
