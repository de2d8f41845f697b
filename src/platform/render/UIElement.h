#pragma once
// A rectangle of the user interface, laid out on its canvas in reference units (a 1080 x 1920 screen)
// relative to the nearest UI element above it: anchors in the parent's rectangle, a pivot, the
// object's local position as the offset of the pivot from its anchor, and a size. The object's
// scale scales the rectangle about its pivot; rotation is not applied to the UI.
//
// The UI's screen coordinates are those of the pointer: pixels, origin bottom-left, y up.
// An element takes part in drawing and hit tests while it is enabled and its object is active.

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

namespace platform {

class UICanvas;

class UIElement : public ComponentOf<UIElement> {
public:
    /// Lower-left and upper-right anchors in the parent's rectangle, (0, 0) to (1, 1). Equal
    /// anchors pin the element to one point; apart, the element stretches with its parent.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of the element's own rectangle that its position places, (0, 0) to (1, 1).
    Vec2 pivot{0.5f, 0.5f};
    /// Width and height in reference units, added to the span between the anchors.
    Vec2 size{100.0f, 100.0f};
    /// Whether the hit test reports this element. Plain elements (containers) are not targets;
    /// images and texts are, unless switched off.
    bool raycastTarget = false;

    /// Pins both anchors to `anchor`.
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    /// Fills the parent's rectangle exactly.
    void Stretch();
    /// The offset of the pivot from the anchor point, in the parent's reference units: the object's
    /// local position.
    Vec2 AnchoredPosition() const { return Owner().LocalPosition(); }
    void SetAnchoredPosition(Vec2 position) { Owner().SetLocalPosition(position); }

    /// The canvas that lays this element out (the nearest one on its object or above), or nullptr.
    UICanvas* Canvas() const;
    /// The rectangle's width and height in its own units (reference units before scaling).
    Vec2 RectSize() const;
    /// The rectangle on the screen in pixels; empty at (0, 0) for an element without a canvas.
    Rect ScreenRect() const;
    /// Screen pixels per unit of the element's own size, through the canvas and every scale.
    Vec2 ScreenScale() const;
    bool ContainsScreenPoint(Vec2 screenPixels) const { return ScreenRect().Contains(screenPixels); }

protected:
    /// How the element's own units reach the screen: screen = offset + local × scale.
    struct Layout {
        Vec2 size;
        Vec2 offset;
        Vec2 scale{1.0f, 1.0f};
        bool placed = false;
    };
    virtual Layout ComputeLayout() const;

private:
    /// The nearest UI element on an object above this one, or nullptr.
    const UIElement* ParentElement() const;
};

}  // namespace platform
