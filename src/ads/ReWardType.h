#pragma once
// What a rewarded video is watched for; the ad manager grants the reward of the purpose last asked for.

#include <cstdint>

namespace volley {

/// CONTINUE takes a game over back: the three lowest lines go and the game goes on.
enum class ReWardType : std::int32_t { GEM = 0, BALL = 1, KILL_ROW = 2, CONTINUE = 3 };

}  // namespace volley
