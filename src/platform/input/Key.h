#pragma once
// The keys that the game reads: the debug keys of the game scene, the way back and the pause.

#include <cstdint>

namespace platform {

/// A key of the keyboard (or a device button that a backend maps to one).
enum class Key : std::int32_t {
    S = 0,
    W = 1,
    X = 2,
    Space = 3,
    Escape = 4,
    P = 5,
};

/// How many keys there are; every Key value lies below it.
inline constexpr int kKeyCount = 6;

}  // namespace platform
