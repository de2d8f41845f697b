#pragma once
// Draws a named picture at its object's transform, tinted by a colour, in the world.

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Picture.h"
#include "platform/render/Rect.h"

namespace platform {

enum class SpriteDrawMode {
    /// The picture at its native size, times the object's scale.
    Simple,
    /// The picture at `size`, times the object's scale; the shape keeps its measures (an arrow's
    /// head, a line's thickness) and stretches along its length.
    Stretched,
};

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    /// The name of the picture in the engine's PictureLibrary; empty or unknown draws nothing.
    std::string picture;
    /// Tints the picture's own colour.
    Color color;
    /// Higher orders are drawn over lower ones; equal orders in creation order.
    int sortingOrder = 0;
    /// A decoration that moves on its own (a pulse, an idle figure, items falling behind a menu):
    /// when nothing else on screen changes, the window may show its motion at a lower rate.
    bool ambient = false;
    /// Drawn only while true. Hides a sprite that comes and goes often (a ball at rest and fired
    /// again) without the engine's enable and disable steps; everything else about it stays on.
    bool shown = true;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// The drawn width and height in world units before the object's scale (Stretched mode).
    Vec2 size{1.0f, 1.0f};

    /// The picture from the engine's library, or nullptr.
    const Picture* GetPicture() const;
    /// The picture's native size in world units; (0, 0) when it has no known picture.
    Vec2 PictureSize() const;
    /// The width and height drawn before the object's scale: the native size in Simple mode,
    /// `size` in Stretched mode.
    Vec2 DrawnSize() const;
    /// The world rectangle that the drawn picture covers (through the object's position, rotation
    /// and scale and those of its parents); axis-aligned around a rotated picture.
    Rect Bounds() const;
};

}  // namespace platform
