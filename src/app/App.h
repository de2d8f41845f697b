#pragma once
// One run of the game: sets up the data folder, the stores, the assets and the engine, runs its
// frames one step at a time, and at the end loses focus and quits as a phone app does when the
// player leaves it. The run lives on the heap so that a loop which never returns to its caller
// (the browser's) can drive it as well as the native loop does.

#include <exception>
#include <memory>

#include "app/CommandLine.h"

namespace platform {
class Engine;
}

namespace volley {

class App {
public:
    /// Opens everything the run of `options` needs and loads its first scene. Throws StartupError
    /// (with the process exit code) when the run cannot start.
    explicit App(const AppOptions& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Runs one frame (with the window, of the real time since the last one; headless, of a fixed
    /// 1/60 s); false, without running it, when the run is over: the window closed or a limit of
    /// the run was reached.
    bool Frame();
    /// Waits until the next frame is due: the window's display rate natively, nothing headless. A
    /// loop that is paced by its host (the browser's) does not call it.
    void WaitForNextFrame();
    /// The app loses focus from outside the window's events, as when the player leaves the browser
    /// page: an endless game in progress is saved, even when the window had lost its focus (and
    /// the game saved) before. Gaining focus again comes from the window's own events.
    void LoseFocus();
    /// Ends the run: the screenshot, focus lost, quit, the state report and the log. Returns the
    /// process exit code. Call it once, after Frame returned false.
    int Finish();
    /// The engine of the run, for a host that looks into it (the browser page's test hooks).
    platform::Engine& GetEngine();

private:
    class Run;
    std::unique_ptr<Run> run_;
};

/// Prints the message of a run that stopped with `error` (a StartupError's alone, anything else
/// after "volley: ") and returns the process exit code it ends with.
int ExitCodeOfFailure(const std::exception& error);

/// Runs the game with `options` to its end in the native loop; returns the process exit code.
int RunApp(const AppOptions& options);

}  // namespace volley
