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

}  // namespace

std::vector<UIElement*> UIElementQuery::InDrawOrder(const Scene& scene) {
    std::vector<UICanvas*> canvases = scene.FindComponents<UICanvas>();
    std::erase_if(canvases, [](const UICanvas* c) { return !c->IsLive(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const UICanvas* a, const UICanvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<UIElement*> out;
    for (const UICanvas* canvas : canvases) Visit(canvas->Owner(), out);
    return out;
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
    std::vector<UIElement*> all = InDrawOrder(scene);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->raycastTarget && (*it)->ContainsScreenPoint(screenPixels)) return *it;
    }
    return nullptr;
}

}  // namespace platform
