#include "platform/audio/AudioMessages.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "platform/log/Log.h"

namespace platform {
namespace {

void SdlToLog(void* /*userdata*/, int /*category*/, SDL_LogPriority priority, const char* message) {
    const std::string text = std::string("SDL: ") + message;
    if (priority >= SDL_LOG_PRIORITY_ERROR) {
        Log::Warning(text);
    } else {
        Log::Info(text);
    }
}

#ifdef __EMSCRIPTEN__
// The browser plays through Web Audio, and its build cannot load libraries at all: no ALSA to quiet.
void RouteAlsa() {}
#else
/// ALSA's error handler (snd_lib_error_handler_t), declared here: the game does not build against
/// ALSA's headers, it finds the library that SDL uses at run time.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler handler);

void AlsaToLog(const char* file, int line, const char* /*function*/, int /*err*/, const char* fmt, ...) {
    char text[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Info(AudioMessages::AlsaLine(file, line, text));
}

/// Sets the handler on the ALSA library that SDL will load. SDL loads it by the same name when it
/// opens the device, and gets this copy, which stays loaded for the rest of the run.
void RouteAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;  // no ALSA on this machine: nothing of it to quiet
    auto set = reinterpret_cast<AlsaSetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&AlsaToLog);
}
#endif

}  // namespace

void AudioMessages::RouteToLog() {
    static const bool routed = [] {
        SDL_LogSetOutputFunction(&SdlToLog, nullptr);
        RouteAlsa();
        return true;
    }();
    (void)routed;
}

std::string AudioMessages::AlsaLine(const char* file, int line, const char* text) {
    std::string result = "ALSA: ";
    if (file && *file) result += std::string(file) + ":" + std::to_string(line) + ": ";
    return result + text;
}

}  // namespace platform
