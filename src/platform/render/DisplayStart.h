#pragma once
// The slow half of opening a window, started before the game reads its assets: the system's GL
// library and its driver (Mesa's, with LLVM, takes a few tens of milliseconds to load) load on a
// thread of their own while the game reads its assets and SDL opens the display, and SDL's D-Bus
// connection is tried first, without launching a bus where none runs. The game reads no typed
// text, so the window's input method is given an empty compose table where the player names none:
// Xlib reads the locale's (thousands of lines, a character at a time) in 10 ms of the start.

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace platform {

class DisplayStart {
public:
    /// With `window`, starts SDL's event subsystem (it loads the D-Bus library, which would wait for
    /// the driver's load otherwise) and the thread that loads the GL library and driver; without,
    /// does nothing. Call it before any other thread runs: it may set an environment variable.
    explicit DisplayStart(bool window);
    /// Waits for the thread and gives the event subsystem back. The libraries stay loaded.
    ~DisplayStart();
    DisplayStart(const DisplayStart&) = delete;
    DisplayStart& operator=(const DisplayStart&) = delete;

    /// Whether D-Bus would have to launch a session bus of its own (it forks a helper for that,
    /// and a bus it starts outlives the game): no address is set and there is no bus socket in
    /// the user's runtime folder. `variable` reads the environment; `exists` tells whether a path
    /// exists.
    static bool SessionBusMissing(const std::function<const char*(const char*)>& variable,
                                  const std::function<bool(const std::filesystem::path&)>& exists);
    /// Whether no compose table is named (XCOMPOSEFILE is unset or empty), so Xlib would read the
    /// locale's. `variable` reads the environment.
    static bool ComposeTableUnnamed(const std::function<const char*(const char*)>& variable);
    /// Whether GL here can only be Mesa's software rasteriser: there is no GPU device to open (no
    /// /dev/dri, no NVIDIA device). `exists` tells whether a path exists.
    static bool SoftwareGlOnly(const std::function<bool(const std::filesystem::path&)>& exists);
    /// The same, of this machine's devices.
    static bool SoftwareGlOnly();
    /// Where Mesa looks for its software driver when the GL library loaded from `glLibrary`: the
    /// first folder of `driversPath` (LIBGL_DRIVERS_PATH, colon separated) when it is set, else the
    /// dri/ folder beside the library. Empty when neither gives a folder.
    static std::filesystem::path SoftwareDriver(const std::filesystem::path& glLibrary,
                                                const std::string& driversPath);

private:
    bool eventsStarted_ = false;
    std::thread loader_;
};

}  // namespace platform
