#include "platform/render/UIElementQuery.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/render/UICanvas.h"

namespace platform {
namespace {

void Visit(const SceneObject& object, std::vector<UIElement*>& out) {
    if (!object.ActiveSelf()) return;
    for (const auto& component : object.Components()) {
        auto* element = dynamic_cast<UIElement*>(component.get());
        if (element && element->IsLive() && !dynamic_cast<UICanvas*>(element)) out.push_back(element);
    }
    for (const SceneObject* child : object.Children()) {
        // A canvas further down is a UI of its own, drawn in its own turn.
        if (child->GetComponent<UICanvas>()) continue;
        Visit(*child, out);
    }
}

/// The topmost raycast target of `object`'s UI under `point`: the reverse of Visit's order.
UIElement* TopmostIn(const SceneObject& object, Vec2 point) {
    if (!object.ActiveSelf()) return nullptr;
    const auto& children = object.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->GetComponent<UICanvas>()) continue;
        if (UIElement* hit = TopmostIn(**child, point)) return hit;
    }
    const auto& components = object.Components();
    for (auto component = components.rbegin(); component != components.rend(); ++component) {
        auto* element = dynamic_cast<UIElement*>(component->get());
        if (!element || !element->IsLive() || dynamic_cast<UICanvas*>(element)) continue;
        if (element->raycastTarget && element->ContainsScreenPoint(point)) return element;
    }
    return nullptr;
}

/// The live canvases in draw order (by sort order, equal orders in creation order), handed to
/// `visit` one by one without a list: a scene has a handful of canvases, and the order is asked
/// for in every physics step (the aim looks for a pointer over the UI).
template <class Visit>
void CanvasesInOrder(const Scene& scene, Visit&& visit) {
    bool started = false;
    int last = 0;
    for (;;) {
        bool found = false;
        int next = 0;
        scene.ForEachComponent<UICanvas>([&](const UICanvas& c) {
            if (!c.IsLive() || (started && c.sortOrder <= last)) return;
            if (!found || c.sortOrder < next) next = c.sortOrder;
            found = true;
        });
        if (!found) return;
        scene.ForEachComponent<UICanvas>([&](const UICanvas& c) {
            if (c.IsLive() && c.sortOrder == next) visit(c);
        });
        started = true;
        last = next;
    }
}

}  // namespace

std::vector<UIElement*> UIElementQuery::InDrawOrder(const Scene& scene) {
    std::vector<UIElement*> out;
    InDrawOrder(scene, out);
    return out;
}

void UIElementQuery::InDrawOrder(const Scene& scene, std::vector<UIElement*>& out) {
    out.clear();
    CanvasesInOrder(scene, [&](const UICanvas& canvas) { Visit(canvas.Owner(), out); });
}

std::vector<UIElement*> UIElementQuery::At(const Scene& scene, Vec2 screenPixels) {
    std::vector<UIElement*> all = InDrawOrder(scene);
    std::vector<UIElement*> hits;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->raycastTarget && (*it)->ContainsScreenPoint(screenPixels)) hits.push_back(*it);
    }
    return hits;
}

UIElement* UIElementQuery::Topmost(const Scene& scene, Vec2 screenPixels) {
    // The canvases from the top down: the reverse of the draw order.
    UIElement* top = nullptr;
    CanvasesInOrder(scene, [&](const UICanvas& canvas) {
        // A later canvas covers an earlier one: its hit, if any, wins.
        if (UIElement* hit = TopmostIn(canvas.Owner(), screenPixels)) top = hit;
    });
    return top;
}

}  // namespace platform
