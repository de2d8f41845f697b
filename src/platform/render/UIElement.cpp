/*
 * Lays an element out by recursing through its parent elements up to a canvas, whose override maps
 * units to the screen. The size, scale and screen rectangle queries each repeat that walk, so they
 * follow changes at once but cost more with depth. Without a placed parent the layout stays
 * unplaced.
 */
#include "platform/render/UIElement.h"

#include "platform/render/UICanvas.h"

namespace platform {

void UIElement::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    size = {0.0f, 0.0f};
    SetAnchoredPosition({0.0f, 0.0f});
}

UICanvas* UIElement::Canvas() const {
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<UICanvas>()) return canvas;
    }
    return nullptr;
}

const UIElement* UIElement::ParentElement() const {
    // Starts one object above, unlike Canvas, which also looks on the element's own object.
    // Objects without an element are skipped, so their position and scale do not enter the layout.
    for (const SceneObject* o = Owner().Parent(); o; o = o->Parent()) {
        if (const auto* element = o->GetComponent<UIElement>()) return element;
    }
    return nullptr;
}

UIElement::Layout UIElement::ComputeLayout() const {
    const UIElement* parent = ParentElement();
    if (!parent) return {};
    const Layout outer = parent->ComputeLayout();
    if (!outer.placed) return {};
    Layout own;
    own.placed = true;
    // In a parent 1000 wide, anchors 0 and 1 with size -40 give a width of 960; a centred pivot at
    // position 0 then puts the left edge at 500 - 480 = 20.
    own.size = (anchorMax - anchorMin).Scaled(outer.size) + size;
    const Vec2 anchorPoint = (anchorMin + (anchorMax - anchorMin).Scaled(pivot)).Scaled(outer.size);
    const Vec2 pivotInParent = anchorPoint + AnchoredPosition();
    const Vec2 scale = Owner().Scale();
    // A local point q lands at pivotInParent + scale × (q − pivot × size) in the parent's units.
    const Vec2 originInParent = pivotInParent - scale.Scaled(pivot.Scaled(own.size));
    own.offset = outer.offset + originInParent.Scaled(outer.scale);
    own.scale = outer.scale.Scaled(scale);
    return own;
}

Vec2 UIElement::RectSize() const {
    return ComputeLayout().size;
}

Vec2 UIElement::ScreenScale() const {
    return ComputeLayout().scale;
}

Rect UIElement::ScreenRect() const {
    const Layout layout = ComputeLayout();
    if (!layout.placed) return {};
    return Rect::FromCorners(layout.offset, layout.offset + layout.size.Scaled(layout.scale));
}

}  // namespace platform
