#pragma once
// The balls of the game scene: those on the field and those at rest.

#include <vector>

#include "balls/BallsInFlight.h"
#include "core/Singleton.h"

namespace volley {

class Ball;

class BallList : public Singleton<BallList> {
public:
    /// Launched this turn and not yet collected, in launch order.
    BallsInFlight activeBalls;
    /// Collected and deactivated, in the order collected; the first is reused first.
    std::vector<Ball*> pool;
};

}  // namespace volley
