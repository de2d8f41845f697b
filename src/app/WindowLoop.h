#pragma once
// The game in a window: opens the window, the sound and the event pump on an engine that is set
// up, and runs frames of real time, one per display refresh (the caller's loop steps them), until the window
// is closed or a limit of the run is reached. F11 and Alt+Enter toggle fullscreen; the window keeps drawing
// the scene in play scaled to fit as it changes size.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/FramePacer.h"
#include "app/StillScreen.h"
#include "platform/input/Input.h"

namespace platform {
class Engine;
class SdlEventPump;
class SdlWindow;
}  // namespace platform

namespace volley {

class ReplayPlayer;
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

    /// Runs one frame of the real time since the last one, after the window's events; false, without
    /// running it, when the window closed or `limits` ended the run. A frame lasts a whole number of
    /// display periods (the first one period), the rest of the real time carried to the next: the
    /// frame times repeat, so a replay records them in a few bytes. On a still screen, whose loop
    /// sleeps longer, it runs a frame for each display period that passed instead (as many as
    /// `limits` allow), drawing the last.
    ///
    /// With `player`, the frames are the replay's instead, each of its recorded time and input, as
    /// many per display refresh as the real time since the last one holds at the playback speed; the
    /// window's pointer and keys control the playback (Space or P pauses, a click or a tap changes
    /// the speed: 1x, 2x, 4x) and reach nothing in the game. The run ends a few seconds after the
    /// replay's last frame.
    bool Step(RunLimits& limits, ReplayPlayer* player = nullptr);
    /// Sleeps until one display period after the start of the last frame; on a still screen, until
    /// StillScreen::kPeriods periods after it or, at once, until input comes. The last frame drawn is
    /// presented first when there is time left; a frame that ran late is presented by the next Step,
    /// after its update, before it paints.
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
    /// Runs the frames that `seconds` of real time hold (see Step), the first of which `limits`
    /// has allowed already.
    void RunFrames(RunLimits& limits, float seconds);
    bool PlaybackStep(RunLimits& limits, ReplayPlayer& player);
    /// Takes this refresh's playback controls from the window's input.
    void ReadControls();

    /// The frames' lengths in the game (made at the first frame, when the display's rate is known).
    std::optional<FramePacer> pacer_;
    StillScreen still_;
    /// Real time not yet given to a replay's frames, in seconds.
    double owed_ = 0.0;
    /// The window's own input while a replay plays (the game's comes from the replay).
    platform::Input controls_;
    bool playing_ = false;
    int speed_ = 1;
    bool paused_ = false;
    /// Real seconds since the replay's last frame.
    double afterEnd_ = 0.0;
};

}  // namespace volley
