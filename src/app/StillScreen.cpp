#include "app/StillScreen.h"

#include <algorithm>

namespace volley {

void StillScreen::FrameShown(bool changed, bool input) {
    if (changed || input) {
        quietFrames_ = 0;
        return;
    }
    // Counted up to the threshold only: a screen still for hours does not overflow.
    quietFrames_ = std::min(quietFrames_ + 1, kQuietFrames);
}

int StillScreen::FramesFor(int periods) const {
    if (!Still()) return 1;
    return std::clamp(periods, 1, kMostFrames);
}

}  // namespace volley
