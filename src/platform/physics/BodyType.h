#pragma once
// How a physics body moves: not at all, by its velocity alone, or under contacts too.

#include <cstdint>

namespace platform {

enum class BodyType : std::int32_t {
    /// Never moves by itself; moved only when its object is moved.
    Static = 0,
    /// Moves by the velocity it is given; contacts do not push it.
    Kinematic = 1,
    /// Moves by its velocity and bounces off what it touches.
    Dynamic = 2,
};

}  // namespace platform
