#pragma once
// The checks every screen's layout passes, drawn at a phone's size: each element of what is shown
// lies on the screen, labels are large enough to read, buttons are large enough for a finger, and
// no two buttons that a press reaches stand closer than a finger can tell apart.

#include <string>
#include <utility>
#include <vector>

#include "platform/render/Rect.h"

namespace platform {
class Scene;
}

namespace testing_support {

using NamedRect = std::pair<std::string, platform::Rect>;

/// What the checks saw, for the checks of a screen's own.
struct LayoutSeen {
    /// The buttons that a press on their middle reaches, with their screen rectangles (those under
    /// a panel's dim are not among them).
    std::vector<NamedRect> reachable;
    /// The names of the buttons shown whose middle a press does not reach (something covers it).
    std::vector<std::string> covered;
    /// Elements, labels with text, and buttons, shown.
    int elements = 0;
    int labels = 0;
    int buttons = 0;
};

/// A phone's screen is about this many CSS pixels wide, whatever its pixels: the finger rules are
/// measured in them.
inline constexpr float kPhoneCssWidth = 390.0f;
/// The smallest control a finger takes at once, each way, and the least room between two controls.
inline constexpr float kFingerCssPixels = 44.0f;
inline constexpr float kFingerGapCssPixels = 8.0f;

/// Whether `inner` lies within `outer`, half a pixel either way.
bool Inside(const platform::Rect& inner, const platform::Rect& outer);
/// Whether the two overlap by more than half a pixel.
bool Overlap(const platform::Rect& a, const platform::Rect& b);

/// The room between two rectangles: negative when they overlap.
float Gap(const platform::Rect& a, const platform::Rect& b);

/// Runs the checks on `scene` drawn at `width` x `height` pixels (failures are test failures): on
/// a screen `width` pixels wide taken as a phone's 390 CSS pixels, every button a press reaches is
/// at least 44 CSS pixels each way and 8 from any other.
LayoutSeen ExpectReadableLayout(const platform::Scene& scene, int width, int height);

}  // namespace testing_support
