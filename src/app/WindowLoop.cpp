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

void WindowLoop::Run(RunLimits& limits) {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / window_.RefreshRate()));
    Clock::time_point last = Clock::now() - period;
    while (limits.NextFrame(engine_)) {
        // The scene in play keeps its layout through a resize; the window scales its frame to fit.
        const platform::PumpResult events = pump_->Pump(window_.Fit());
        if (events.quit) break;
        if (events.toggleFullscreen) window_.ToggleFullscreen();
        const Clock::time_point start = Clock::now();
        engine_.RunFrame(std::chrono::duration<float>(start - last).count());
        last = start;
        // A present that waited for the display has used up the frame already; one that did not
        // (no vsync, as under Xvfb) is paced here to the display's rate.
        std::this_thread::sleep_until(start + period);
    }
}

bool WindowLoop::SaveScreenshot(const std::filesystem::path& path) {
    const platform::Image image = window_.Capture();
    return !image.Empty() && platform::PngWriter::Write(image, path);
}

}  // namespace volley
