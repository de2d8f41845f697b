#pragma once
// The game in a window: opens the window, the sound and the event pump on an engine that is set
// up, and runs frames of real time, one per display refresh, until the window is closed or a
// limit of the run is reached. F11 and Alt+Enter toggle fullscreen; the window keeps drawing the
// scene in play scaled to fit as it changes size.

#include <filesystem>
#include <memory>

namespace platform {
class Engine;
class SdlEventPump;
class SdlWindow;
}  // namespace platform

namespace volley {

class RunLimits;

class WindowLoop {
public:
    /// Opens a `width` × `height` window drawing with the font in `fontFile`, and the sound
    /// (silent without an audio device), and sets the engine's screen to the frame a scene lays
    /// itself out for in the window. Throws platform::WindowError when no window can be opened.
    WindowLoop(platform::Engine& engine, int width, int height, const std::filesystem::path& fontFile);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    /// Runs frames until the window closes or `limits` ends the run.
    void Run(RunLimits& limits);
    /// Writes the last frame as a PNG; false when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path);

private:
    platform::Engine& engine_;
    platform::SdlWindow& window_;
    std::unique_ptr<platform::SdlEventPump> pump_;
};

}  // namespace volley
