/*
 * Looks the picture up by name and derives the drawn size and world rectangle from it. No result
 * is cached here, so a change of name, mode, size or transform counts from the next call.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/PictureLibrary.h"

namespace platform {

const Picture* SpriteRenderer::GetPicture() const {
    if (picture.empty()) return nullptr;
    const PictureLibrary* library = GetEngine().Get<PictureLibrary>();
    return library ? library->Find(picture) : nullptr;
}

Vec2 SpriteRenderer::PictureSize() const {
    const Picture* p = GetPicture();
    return p ? p->size : Vec2{};
}

Vec2 SpriteRenderer::DrawnSize() const {
    return drawMode == SpriteDrawMode::Stretched ? size : PictureSize();
}

Rect SpriteRenderer::Bounds() const {
    const Picture* p = GetPicture();
    const Vec2 pivot = p ? p->pivot : Vec2{0.5f, 0.5f};
    const Vec2 drawn = DrawnSize();
    const Vec2 low = -pivot.Scaled(drawn);
    const Vec2 high = low + drawn;
    const SceneObject& object = Owner();
    // Rotation can make any corner the outermost one, so all four are transformed: FromCorners
    // takes one diagonal and the two Including calls add the other.
    Rect bounds = Rect::FromCorners(object.TransformPoint(low), object.TransformPoint(high));
    bounds = bounds.Including(object.TransformPoint({low.x, high.y}));
    return bounds.Including(object.TransformPoint({high.x, low.y}));
}

}  // namespace platform
