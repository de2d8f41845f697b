#pragma once
// The sound libraries' own messages (SDL's log, ALSA's errors on a machine without a sound card)
// go to the game's debug log, not straight to the player's terminal: a machine without sound plays
// silently, and says so once in the log.

#include <string>

namespace platform {

class AudioMessages {
public:
    /// Sends SDL's log and ALSA's error messages to the debug log as information lines (SDL's
    /// errors as warnings). Call before opening the audio device; calling again changes nothing.
    static void RouteToLog();

    /// The log line for an ALSA message: "ALSA: " and the message, with `file`:`line` when given.
    static std::string AlsaLine(const char* file, int line, const char* text);
};

}  // namespace platform
