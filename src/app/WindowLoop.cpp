#include "app/WindowLoop.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <time.h>
#include <unistd.h>
#endif

#include "app/RunLimits.h"
#include "persistence/SaveData.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/audio/SoundManager.h"
#include "platform/audio/SynthClips.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEventPump.h"
#include "platform/log/Log.h"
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

/// The music set going on the silent backend; the mixer, when it opens, takes it over.
void StartMusic(platform::Engine& engine) {
    platform::SoundManager& sound = platform::SoundManager::Install(engine);
    sound.MuteMusic(!SaveData::IsSoundOn());
    sound.PlayMusic(platform::SynthClips::kMusic);
}

void OpenSoundDevice(platform::Engine& engine) {
    if (auto mixer = platform::SdlMixerAudio::Open())
        platform::SoundManager::Install(engine).SetBackend(std::move(mixer));
}

/// Milliseconds since the process started, read from the kernel's record of it (to a hundredth
/// of a second); negative where there is none.
double MillisecondsSinceStart() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which is in parentheses and may hold spaces.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // The start time is field 22 of the line; the fields read here start at field 3.
    for (int i = 3; i < 22 && fields >> field;) ++i;
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1.0;
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
            static_cast<double>(startTicks) / ticksPerSecond) *
           1000.0;
#else
    return -1.0;
#endif
}

}  // namespace

WindowLoop::WindowLoop(platform::Engine& engine, int width, int height, const std::filesystem::path& fontFile)
    : engine_(engine), window_(platform::SdlWindow::Open(engine, Settings(width, height, fontFile))) {
    pump_ = std::make_unique<platform::SdlEventPump>(engine, platform::Input::Install(engine));
    StartMusic(engine);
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
    if (!soundOpened_) {
        soundOpened_ = true;
        const double shown = MillisecondsSinceStart();
        if (shown >= 0.0)
            platform::Log::Info("window: first frame presented " + std::to_string(std::lround(shown)) +
                                " ms after the start");
        OpenSoundDevice(engine_);
    }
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
