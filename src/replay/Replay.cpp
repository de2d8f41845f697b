/*
 * Keeps the frame times run-length encoded, since successive frames often last equally long.
 */
#include "replay/Replay.h"

#include "replay/BitCast.h"

#ifndef VOLLEY_GAME_VERSION
#define VOLLEY_GAME_VERSION "0"
#endif

namespace volley {

std::int64_t Replay::FrameCount() const {
    std::int64_t frames = 0;
    for (const ReplayFrameRun& run : frameTimes) frames += run.count;
    return frames;
}

// Frames of 0.5, 0.5 and 0.25 become the runs {2, 0.5} and {1, 0.25}. A full run is followed by a
// new one, as its count would wrap to 0.
void Replay::AddFrame(float seconds) {
    // Compared as bits: a run holds frames of exactly one length.
    if (!frameTimes.empty() &&
        BitCast<std::uint32_t>(frameTimes.back().seconds) == BitCast<std::uint32_t>(seconds) &&
        frameTimes.back().count < UINT32_MAX) {
        ++frameTimes.back().count;
        return;
    }
    frameTimes.push_back({1, seconds});
}

std::string GameVersion() {
    return VOLLEY_GAME_VERSION;
}

}  // namespace volley
