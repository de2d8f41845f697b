#pragma once
// Easing curves: how a tween's progress over time (0 to 1) becomes progress of its value.

namespace platform {

enum class Ease {
    Linear,
    InQuad,
    /// Fast start, gentle arrival: the default of every tween.
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    /// Overshoots the end a little before settling (a pop).
    OutBack,
};

/// The eased value of progress `t`; `t` is clamped to 0..1, the result is 0 at 0 and 1 at 1.
float ApplyEase(Ease ease, float t);

}  // namespace platform
