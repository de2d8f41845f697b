#pragma once
// The game in a window: opens the window, the sound and the event pump on an engine that is set
// up, and runs frames of real time, one per display refresh (the caller's loop steps them), until the window
// is closed or a limit of the run is reached. F11 and Alt+Enter toggle fullscreen; the window keeps drawing
// the scene in play scaled to fit as it changes size.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

namespace platform {
class Engine;
class SdlEventPump;
class SdlWindow;
}  // namespace platform

namespace volley {

class RunLimits;

class WindowLoop {
public:
    /// Opens a `width` × `height` window drawing with the font in `fontFile`, and sets the engine's
    /// screen to the frame a scene lays itself out for in the window; the sound device (silent
    /// without one) opens once the first frame is on screen, since finding one can take SDL a
    /// tenth of a second. Throws platform::WindowError when no window can be opened.
    WindowLoop(platform::Engine& engine, int width, int height, const std::filesystem::path& fontFile);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    /// Runs one frame of the real time since the last one (the first of one display period), after
    /// the window's events; false, without running it, when the window closed or `limits` ended the run.
    bool Step(RunLimits& limits);
    /// Sleeps until one display period after the start of the last frame.
    void WaitForNextFrame();
    /// Writes the last frame as a PNG; false when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path);

private:
    platform::Engine& engine_;
    platform::SdlWindow& window_;
    std::unique_ptr<platform::SdlEventPump> pump_;
    /// When the last frame started; none before the first.
    std::optional<std::chrono::steady_clock::time_point> frameStart_;
    bool soundOpened_ = false;

    std::chrono::steady_clock::duration Period() const;
};

}  // namespace volley
