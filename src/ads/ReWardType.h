#pragma once
// What a rewarded video is watched for; the ad manager grants the reward of the purpose last asked for.

#include <cstdint>

namespace volley {

enum class ReWardType : std::int32_t { GEM = 0, BALL = 1, KILL_ROW = 2 };

}  // namespace volley
