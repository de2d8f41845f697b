#pragma once
// An orthographic camera looking straight at the field: its object's world position is the centre of
// the view, `size` is half the view's height in world units, and the view's width follows the
// screen's aspect. Rotation of the camera's object is not applied to the view.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

namespace platform {

class Camera : public ComponentOf<Camera> {
public:
    /// Half the height of the view in world units (5 shows 10 units from bottom to top).
    float size = 5.0f;
    /// What the backend clears the screen with before drawing the view.
    Color backgroundColor{0.07f, 0.08f, 0.11f, 1.0f};

    /// The main camera of the scene: its first camera, in creation order, whose object is active
    /// and which is enabled; nullptr when there is none.
    static Camera* Main(const Scene& scene);

    /// Screen width divided by screen height.
    float Aspect() const;
    /// A screen point in pixels (origin bottom-left, y up) in world units.
    Vec2 ScreenToWorld(Vec2 screenPixels) const;
    /// A world point in screen pixels (origin bottom-left, y up).
    Vec2 WorldToScreen(Vec2 world) const;
    /// The part of the world that the view shows.
    Rect ViewRect() const;

private:
    Vec2 ScreenSize() const;
};

}  // namespace platform
