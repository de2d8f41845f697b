#include "app/WindowLoop.h"

#include <chrono>
#include <thread>

#include "app/RunLimits.h"
#include "persistence/SaveData.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/audio/SoundManager.h"
#include "platform/audio/SynthClips.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEventPump.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SdlWindow.h"

namespace volley {
namespace {

using Clock = std::chrono::steady_clock;

platform::WindowSettings Settings(int width, int height, const std::filesystem::path& fontFile) {
    platform::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.fontFile = fontFile;
    return settings;
}

void StartSound(platform::Engine& engine) {
    platform::SoundManager& sound = platform::SoundManager::Install(engine);
    if (auto mixer = platform::SdlMixerAudio::Open()) sound.SetBackend(std::move(mixer));
    sound.MuteMusic(!SaveData::IsSoundOn());
    sound.PlayMusic(platform::SynthClips::kMusic);
}

}  // namespace

WindowLoop::WindowLoop(platform::Engine& engine, int width, int height, const std::filesystem::path& fontFile)
    : engine_(engine), window_(platform::SdlWindow::Open(engine, Settings(width, height, fontFile))) {
    pump_ = std::make_unique<platform::SdlEventPump>(engine, platform::Input::Install(engine));
    StartSound(engine);
}

WindowLoop::~WindowLoop() = default;

bool WindowLoop::Step(RunLimits& limits) {
    if (!limits.NextFrame(engine_)) return false;
    // The scene in play keeps its layout through a resize; the window scales its frame to fit.
    const platform::PumpResult events = pump_->Pump(window_.Fit());
    if (events.quit) return false;
    if (events.toggleFullscreen) window_.ToggleFullscreen();
    const Clock::time_point start = Clock::now();
    // The first frame runs as if one display period had passed.
    const Clock::time_point last = frameStart_ ? *frameStart_ : start - Period();
    engine_.RunFrame(std::chrono::duration<float>(start - last).count());
    frameStart_ = start;
    return true;
}

void WindowLoop::WaitForNextFrame() {
    // A present that waited for the display has used up the frame already; one that did not
    // (no vsync, as under Xvfb) is paced here to the display's rate.
    if (frameStart_) std::this_thread::sleep_until(*frameStart_ + Period());
}

std::chrono::steady_clock::duration WindowLoop::Period() const {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / window_.RefreshRate()));
}

bool WindowLoop::SaveScreenshot(const std::filesystem::path& path) {
    const platform::Image image = window_.Capture();
    return !image.Empty() && platform::PngWriter::Write(image, path);
}

}  // namespace volley
