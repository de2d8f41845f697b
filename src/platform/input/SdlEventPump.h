#pragma once
// Takes SDL's events between frames and hands them to the platform: the mouse and the fingers as
// pointers, the game's keys, and the window's focus to the engine. Closing the window is reported
// to the caller, who ends the frame loop (the app then loses focus and quits, which saves an
// endless game in progress).
//
// The first mouse button is pointer 0; each finger is a pointer of its own, so a touch screen and a
// mouse work alike. SDL's mouse events made up from touches are ignored: the fingers already count.
//
// Pointer positions go through the letterbox that the window draws the scene's frame with, so a
// press lands on what is drawn under it after the window has been resized.

#include <chrono>

#include "platform/engine/Letterbox.h"
#include "platform/engine/Vec2.h"

namespace platform {

class Engine;
class Input;

struct PumpResult {
    /// The window was closed or the app was asked to quit.
    bool quit = false;
    /// The window's drawable size may have changed.
    bool resized = false;
    /// F11 or Alt+Enter was pressed: the player wants fullscreen, or back to the window.
    bool toggleFullscreen = false;
    /// The player's mouse, fingers or keys did something.
    bool input = false;
};

class SdlEventPump {
public:
    /// Feeds `input` and tells `engine` of focus changes. SDL's video (or events) must be started.
    SdlEventPump(Engine& engine, Input& input);

    /// Handles every event waiting. Pointer positions are mapped from the window to the scene's
    /// frame through `frame` (whose output is the drawable size: window units and pixels differ
    /// on a high-density display).
    PumpResult Pump(const Letterbox& frame);
    /// As above for a frame that fills the whole drawable, `screenPixels`.
    PumpResult Pump(Vec2 screenPixels) { return Pump(Letterbox::Identity(screenPixels)); }
    /// Sleeps until an event is waiting or `until` comes, whichever is first (an event wakes it at
    /// once); true when an event is waiting. The event stays for the next Pump.
    static bool WaitForEvent(std::chrono::steady_clock::time_point until);

    bool HasFocus() const { return hasFocus_; }
    /// Whether focus changes reach the engine (on by default). Off while a replay plays: the
    /// recorded game's own focus changes are played instead.
    void SetFocusForwarded(bool forwarded) { focusForwarded_ = forwarded; }

private:
    void SetFocus(bool hasFocus);

    Engine& engine_;
    Input& input_;
    bool hasFocus_ = true;
    bool focusForwarded_ = true;
};

}  // namespace platform
