#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace volley {

float FramePacer::Next(double elapsedSeconds) {
    owed_ += elapsedSeconds;
    // One period at least, so that a jittery display still gives frames of one length; none only
    // when the game has run ahead by more than half a period (frames that come faster than the
    // display's rate), so that it never runs ahead for long.
    const double periods = owed_ < -0.5 * period_ ? 0.0 : std::max(1.0, std::floor(owed_ / period_ + 0.5));
    // A stall longer than a frame may carry is not owed afterwards.
    owed_ = std::min(owed_ - periods * period_, period_);
    return static_cast<float>(periods * period_);
}

}  // namespace volley
