/*
 * Evaluates each easing curve as a formula of clamped progress t and the remainder u = 1 - t. The
 * Out powers mirror the In powers by using u, and the InOut powers join two halves that meet at
 * 0.5.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;

}  // namespace

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::OutBack: {
            constexpr float kOvershoot = 1.70158f;
            // At t = 0.5 this is 1 - 2.70158 * 0.125 + 1.70158 * 0.25, about 1.088, so already
            // past the end.
            return 1.0f + (kOvershoot + 1.0f) * (-u) * (-u) * (-u) + kOvershoot * u * u;
        }
    }
    // Reached only for a value that is no enumerator, which then acts as linear.
    return t;
}

}  // namespace platform
