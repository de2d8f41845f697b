#pragma once
// The checks every screen's layout passes, drawn at a phone's size: each label and button of what
// is shown lies on the screen, labels are large enough to read, buttons are large enough to touch,
// and no two buttons of one layer overlap.

#include <string>
#include <utility>
#include <vector>

#include "platform/render/Rect.h"

namespace platform {
class Scene;
}

namespace window_tests {

using NamedRect = std::pair<std::string, platform::Rect>;

/// Whether `inner` lies within `outer`, half a pixel either way.
bool Inside(const platform::Rect& inner, const platform::Rect& outer);
/// Whether the two overlap by more than half a pixel.
bool Overlap(const platform::Rect& a, const platform::Rect& b);

/// Runs the checks on `scene` drawn at `width` x `height` pixels (failures are test failures) and
/// returns the buttons shown, with their screen rectangles, for the checks of a screen's own. Only
/// the buttons that a press reaches count, so those under a panel's dim are left out.
std::vector<NamedRect> ExpectReadableLayout(const platform::Scene& scene, int width, int height);

}  // namespace window_tests
