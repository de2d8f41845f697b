#pragma once
// Which UI elements lie under a screen point, and the order in which the UI is drawn.
//
// Draw order: canvases by sort order (equal orders in creation order); within a canvas its objects
// depth first in child order, an object's elements before its children's, so later siblings and
// children cover earlier ones. The hit test reports the reverse of that order.

#include <vector>

#include "platform/engine/Vec2.h"

namespace platform {

class Scene;
class UIElement;

class UIElementQuery {
public:
    /// Every element that takes part in the UI now (enabled, object active, under a live canvas),
    /// canvases excluded, in draw order.
    static std::vector<UIElement*> InDrawOrder(const Scene& scene);
    /// The same into `out` (emptied first), whose room a caller that asks every frame keeps.
    static void InDrawOrder(const Scene& scene, std::vector<UIElement*>& out);
    /// The raycast targets whose rectangle holds `screenPixels`, topmost first.
    static std::vector<UIElement*> At(const Scene& scene, Vec2 screenPixels);
    /// The topmost raycast target under `screenPixels`, or nullptr.
    static UIElement* Topmost(const Scene& scene, Vec2 screenPixels);
    /// Whether any raycast target lies under `screenPixels` (a button or not).
    static bool Any(const Scene& scene, Vec2 screenPixels) { return Topmost(scene, screenPixels) != nullptr; }
};

}  // namespace platform
