#include "platform/render/AmbientPace.h"

#include <algorithm>

namespace platform {

void AmbientPace::Painted(double cpuSeconds) {
    if (cpuSeconds < 0.0) return;
    // Smoothed, so that one paint slowed by the machine's other work does not halve the rate.
    cost_ = cost_ == 0.0 ? cpuSeconds : 0.75 * cost_ + 0.25 * cpuSeconds;
}

double AmbientPace::Interval() const {
    return std::max(1.0 / kMostPerSecond, cost_ / kShareOfACore);
}

}  // namespace platform
