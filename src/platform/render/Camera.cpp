/*
 * Derives the visible world rectangle from the owner's position, `size` and the screen's aspect,
 * and maps points linearly between that rectangle and the screen; nothing derived is stored here,
 * so a move or a resize needs no update.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/Screen.h"

namespace platform {

Camera* Camera::Main(const Scene& scene) {
    for (Component* c : scene.Components()) {
        if (auto* camera = dynamic_cast<Camera*>(c); camera && camera->IsLive()) return camera;
    }
    return nullptr;
}

Vec2 Camera::ScreenSize() const {
    return Screen::SizeOf(GetEngine());
}

float Camera::Aspect() const {
    const Vec2 screen = ScreenSize();
    return screen.x / screen.y;
}

Rect Camera::ViewRect() const {
    // With `size` 5 on an 800 by 400 screen, `half` is (10, 5): an owner at (2, 0) shows x from -8
    // to 12 and y from -5 to 5.
    const Vec2 half{size * Aspect(), size};
    const Vec2 center = Owner().Position();
    return {center - half, center + half};
}

Vec2 Camera::ScreenToWorld(Vec2 screenPixels) const {
    const Vec2 screen = ScreenSize();
    const Rect view = ViewRect();
    return {view.min.x + screenPixels.x / screen.x * view.Width(),
            view.min.y + screenPixels.y / screen.y * view.Height()};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const Vec2 screen = ScreenSize();
    const Rect view = ViewRect();
    return {(world.x - view.min.x) / view.Width() * screen.x,
            (world.y - view.min.y) / view.Height() * screen.y};
}

}  // namespace platform
