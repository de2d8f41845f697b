#include "platform/render/DisplayStart.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "platform/render/ElfNeeded.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>
#define VOLLEY_PRELOADS_GL 1
#endif

// The sanitizers' runtimes refuse a library loaded with its own symbols first.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VOLLEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define VOLLEY_SANITIZED 1
#endif
#endif

namespace platform {
namespace {

bool PathExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

#ifdef VOLLEY_PRELOADS_GL

/// What SDL loads for GL on this system, as SDL names it.
const char* GlLibraryName() {
    const char* chosen = std::getenv("SDL_OPENGL_LIBRARY");
    return chosen && *chosen ? chosen : "libGL.so.1";
}

/// Loads the driver's LLVM, where it needs one, with its own symbols first. Its tens of thousands
/// of symbol relocations then do not search each of the sixty-odd libraries the game starts with:
/// 10-15 ms of the start. Not where the player preloads a library (an allocator, say), which must
/// see LLVM's calls, nor under the sanitizers.
void LoadDriversLlvm(const std::filesystem::path& driver) {
#ifndef VOLLEY_SANITIZED
    const char* preloaded = std::getenv("LD_PRELOAD");
    if (preloaded && *preloaded) return;
    for (const std::string& needed : ElfNeeded::Of(driver))
        if (needed.rfind("libLLVM", 0) == 0) dlopen(needed.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
#else
    (void)driver;
#endif
}

/// Loads the GL library and, where Mesa's software driver is installed, the driver, as Mesa's
/// loader would (now, into the global scope).
void LoadGlAndDriver() {
    void* gl = dlopen(GlLibraryName(), RTLD_NOW | RTLD_GLOBAL);
    if (!gl) return;
    link_map* map = nullptr;
    if (dlinfo(gl, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return;
    const char* driversPath = std::getenv("LIBGL_DRIVERS_PATH");
    const std::filesystem::path driver =
        DisplayStart::SoftwareDriver(map->l_name, driversPath ? driversPath : "");
    std::error_code error;
    if (driver.empty() || !std::filesystem::is_regular_file(driver, error)) return;
    LoadDriversLlvm(driver);
    dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL);
}

#endif

}  // namespace

bool DisplayStart::SessionBusMissing(const std::function<const char*(const char*)>& variable,
                                     const std::function<bool(const std::filesystem::path&)>& exists) {
    const char* address = variable("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return false;
    const char* runtime = variable("XDG_RUNTIME_DIR");
    return !(runtime && *runtime && exists(std::filesystem::path(runtime) / "bus"));
}

bool DisplayStart::SoftwareGlOnly(const std::function<bool(const std::filesystem::path&)>& exists) {
    return !exists("/dev/dri") && !exists("/dev/nvidia0");
}

bool DisplayStart::SoftwareGlOnly() {
    return SoftwareGlOnly(PathExists);
}

bool DisplayStart::ComposeTableUnnamed(const std::function<const char*(const char*)>& variable) {
    const char* file = variable("XCOMPOSEFILE");
    return !(file && *file);
}

std::filesystem::path DisplayStart::SoftwareDriver(const std::filesystem::path& glLibrary,
                                                   const std::string& driversPath) {
    constexpr const char* kDriver = "swrast_dri.so";
    const std::string first = driversPath.substr(0, driversPath.find(':'));
    if (!first.empty()) return std::filesystem::path(first) / kDriver;
    if (!glLibrary.has_parent_path()) return {};
    return glLibrary.parent_path() / "dri" / kDriver;
}

DisplayStart::DisplayStart(bool window) {
#ifdef VOLLEY_PRELOADS_GL
    if (!window) return;
    const auto variable = [](const char* name) -> const char* { return std::getenv(name); };
    // An address D-Bus cannot use: it fails at once where it would fork its launcher.
    if (SessionBusMissing(variable, PathExists)) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    if (ComposeTableUnnamed(variable)) setenv("XCOMPOSEFILE", "/dev/null", 1);
    // A library load waits for any other thread's to end: SDL's own (D-Bus) goes first.
    eventsStarted_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    loader_ = std::thread(LoadGlAndDriver);
#else
    (void)window;
#endif
}

DisplayStart::~DisplayStart() {
#ifdef VOLLEY_PRELOADS_GL
    if (loader_.joinable()) loader_.join();
#endif
    if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace platform
