/*
 * Wires the simulated networks into the engine and forwards the game's calls to them. One
 * AdRuntime holds the settings, the record and what is on screen; the overlay and both networks
 * work on that same object. Install sets up input, screen and overlays first, and FrameAdvanced
 * then moves the runtime on.
 */
#include "platform/adnet/SimulatedAdNetworks.h"

#include "platform/adnet/AdRuntime.h"
#include "platform/adnet/AdvertOverlay.h"
#include "platform/adnet/SimulatedNetworkA.h"
#include "platform/adnet/SimulatedNetworkB.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenOverlays.h"

namespace platform::adnet {

SimulatedAdNetworks& SimulatedAdNetworks::Install(Engine& engine, const AdSimulation& settings) {
    // Input before the networks, so that a frame's clicks are known when the adverts read them.
    Input::Install(engine);
    Screen::Install(engine);
    ScreenOverlays& overlays = ScreenOverlays::Install(engine);
    auto owned = std::make_unique<SimulatedAdNetworks>(engine, settings);
    // Taken before the move below empties the pointer; the object itself stays where it is, so the
    // reference remains valid.
    SimulatedAdNetworks& networks = *owned;
    engine.AddSubsystem<AdNetworks>(std::move(owned));
    overlays.Add(*networks.overlay_);
    return networks;
}

// Members are built in the header's order. The runtime must stay first there: the other three take
// a reference to it and are destroyed before it.
SimulatedAdNetworks::SimulatedAdNetworks(Engine& engine, const AdSimulation& settings)
    : runtime_(std::make_unique<AdRuntime>(engine, settings)),
      overlay_(std::make_unique<AdvertOverlay>(*runtime_)),
      a_(std::make_unique<SimulatedNetworkA>(*runtime_)),
      b_(std::make_unique<SimulatedNetworkB>(*runtime_)) {}

// Defined here, where the four forward-declared classes are complete, as unique_ptr needs to
// delete them.
SimulatedAdNetworks::~SimulatedAdNetworks() = default;

RuntimePlatform SimulatedAdNetworks::Platform() const {
    return runtime_->settings.platform;
}

NetworkA& SimulatedAdNetworks::A() {
    return *a_;
}

NetworkB& SimulatedAdNetworks::B() {
    return *b_;
}

const AdSimulation& SimulatedAdNetworks::Settings() const {
    return runtime_->settings;
}

void SimulatedAdNetworks::SetSettings(const AdSimulation& settings) {
    runtime_->settings = settings;
}

const AdRecord& SimulatedAdNetworks::Record() const {
    return runtime_->record;
}

AdvertOnScreen SimulatedAdNetworks::FullScreen() const {
    return runtime_->Card() ? runtime_->Card()->kind : AdvertOnScreen::None;
}

bool SimulatedAdNetworks::BannerOnScreen() const {
    return runtime_->BannerOnScreen();
}

// Ignores the game time passed in, which stands still under a full-screen advert and would freeze
// its countdown.
void SimulatedAdNetworks::FrameAdvanced(float) {
    runtime_->Advance(GetEngine().Clock().RealFrameTime());
}

}  // namespace platform::adnet
