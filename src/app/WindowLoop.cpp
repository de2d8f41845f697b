#include "app/WindowLoop.h"

#include <algorithm>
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

#include "app/FramePacer.h"
#include "app/ReplayPlayer.h"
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
#ifndef __EMSCRIPTEN__
    // A frame that ran late is presented after the next frame's update, which then runs while the
    // driver's rasteriser draws its pixels (see WaitForNextFrame). The browser shows each frame when
    // its call returns and never waits here, so there it is presented at once.
    window_.SetPresentDeferred(true);
#endif
    StartMusic(engine);
}

WindowLoop::~WindowLoop() = default;

bool WindowLoop::Step(RunLimits& limits, ReplayPlayer* player) {
    if (player) return PlaybackStep(limits, *player);
    if (!limits.NextFrame(engine_)) return false;
    // The scene in play keeps its layout through a resize; the window scales its frame to fit.
    const platform::PumpResult events = pump_->Pump(window_.Fit());
    if (events.quit) return false;
    if (events.toggleFullscreen) window_.ToggleFullscreen();
    const Clock::time_point start = Clock::now();
    // The first frame runs as if one display period had passed.
    const Clock::time_point last = frameStart_ ? *frameStart_ : start - Period();
    if (!pacer_) pacer_.emplace(std::chrono::duration<double>(Period()).count());
    frameStart_ = start;
    RunFrames(limits, pacer_->Next(std::chrono::duration<double>(start - last).count()));
    still_.FrameShown(window_.LastDrawChanged(), events.input);
    if (!soundOpened_) {
        soundOpened_ = true;
        window_.PresentPending();
        const double shown = MillisecondsSinceStart();
        if (shown >= 0.0)
            platform::Log::Info("window: first frame presented " + std::to_string(std::lround(shown)) +
                                " ms after the start");
        OpenSoundDevice(engine_);
    }
    return true;
}

void WindowLoop::RunFrames(RunLimits& limits, float seconds) {
    const double period = std::chrono::duration<double>(Period()).count();
    const int frames = still_.FramesFor(static_cast<int>(std::lround(seconds / period)));
    if (frames == 1) {
        engine_.RunFrame(seconds);
        return;
    }
    // The frames of a still screen's longer sleep, a display period each, as the game would have
    // run them at the display's rate; only the last is drawn.
    for (int i = 0; i < frames; ++i) {
        if (i > 0 && !limits.NextFrame(engine_)) break;
        window_.SetDrawing(i == frames - 1);
        engine_.RunFrame(static_cast<float>(period));
    }
    window_.SetDrawing(true);
}

void WindowLoop::ReadControls() {
    controls_.FrameBegan();
    if (controls_.KeyReleased(platform::Key::Space) || controls_.KeyReleased(platform::Key::P))
        paused_ = !paused_;
    if (controls_.PointerReleased()) speed_ = speed_ >= 4 ? 1 : speed_ * 2;
    window_.SetTitle(paused_ ? "Volley: replay, paused" : "Volley: replay " + std::to_string(speed_) + "x");
}

bool WindowLoop::PlaybackStep(RunLimits& limits, ReplayPlayer& player) {
    constexpr int kMostFramesPerRefresh = 16;
    constexpr double kEndHoldSeconds = 3.0;
    if (!playing_) {
        // From now on the window's pointer and keys drive the playback, not the game.
        pump_ = std::make_unique<platform::SdlEventPump>(engine_, controls_);
        pump_->SetFocusForwarded(false);
        playing_ = true;
    }
    const platform::PumpResult events = pump_->Pump(window_.Fit());
    if (events.quit) return false;
    if (events.toggleFullscreen) window_.ToggleFullscreen();
    ReadControls();
    const Clock::time_point start = Clock::now();
    const Clock::time_point last = frameStart_ ? *frameStart_ : start - Period();
    const double elapsed = std::chrono::duration<double>(start - last).count();
    frameStart_ = start;
    if (!player.HasFrame()) {
        afterEnd_ += elapsed;
        window_.SetTitle("Volley: replay ended");
        return afterEnd_ < kEndHoldSeconds;
    }
    if (!player.InGame()) {
        // The scenes before the game go by as fast as the machine runs them, a refresh's worth at a time.
        // Undrawn: drawing is most of a frame's cost, and these frames are not watched.
        const Clock::time_point until = start + Period();
        window_.SetDrawing(false);
        bool going = true;
        while (going && player.HasFrame() && !player.InGame() && Clock::now() < until) {
            going = limits.NextFrame(engine_);
            if (going) engine_.RunFrame(player.FeedFrame(engine_));
        }
        window_.SetDrawing(true);
        window_.SetTitle(
            "Volley: replay, going to the game's start (" +
            std::to_string(100 * player.FramesPlayed() / std::max<std::int64_t>(1, player.GameStart())) +
            "%)");
        return going;
    }
    if (paused_) return true;
    owed_ = std::min(owed_ + elapsed * speed_, 1.0);
    for (int i = 0; i < kMostFramesPerRefresh && player.HasFrame() && owed_ > 0.0; ++i) {
        if (!limits.NextFrame(engine_)) return false;
        const float seconds = player.FeedFrame(engine_);
        engine_.RunFrame(seconds);
        owed_ -= seconds;
    }
    return true;
}

void WindowLoop::WaitForNextFrame() {
    // A present that waited for the display has used up the frame already; one that did not
    // (no vsync, as under Xvfb) is paced here to the display's rate.
    if (!frameStart_) return;
    const Clock::time_point due = *frameStart_ + still_.PeriodsToWait() * Period();
    // A frame in time is shown before the wait, as soon as it is drawn; one that is late stays
    // with the driver until the next frame's update has run, so that both use the machine at once.
    if (Clock::now() < due) window_.PresentPending();
    // SDL waits on the display's connection only for a window on screen; for one minimised it
    // would look for events every millisecond instead.
    if (still_.Still() && window_.Shown()) {
        platform::SdlEventPump::WaitForEvent(due);
        return;
    }
    std::this_thread::sleep_until(due);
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
