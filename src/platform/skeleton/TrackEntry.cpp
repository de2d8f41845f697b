/*
 * Turns track time into animation time: with duration 1.5, track time 4 gives 1 looped, 1.5
 * otherwise.
 */
#include "platform/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace platform {

float TrackEntry::AnimationTime() const {
    const float duration = animation_->duration;
    if (duration <= 0.0f) return 0.0f;
    if (!loop_) return std::min(trackTime_, duration);
    return std::fmod(trackTime_, duration);
}

}  // namespace platform
