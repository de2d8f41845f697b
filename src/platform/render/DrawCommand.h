#pragma once
// One thing to draw, worked out from the scene in screen pixels with the origin at the top-left
// corner and y going down (the backends' own coordinates).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Picture.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/TextAlignment.h"

namespace platform {

enum class DrawKind {
    /// A picture's shape filling `box`, turned by `angle` about `rotationCentre`.
    Picture,
    /// `box` filled with `color` (a UI image without a picture).
    Fill,
    /// A line of text placed in `box` by `alignment`, centred vertically; a box of width 0 is a
    /// point that the text starts at, is centred on or ends at.
    Text,
};

struct PixelBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const PixelBox&) const = default;
};

struct DrawCommand {
    DrawKind kind = DrawKind::Fill;
    PixelBox box;
    Color color;
    /// Picture: the shape and its measures in pixels at this size.
    PictureShape shape = PictureShape::Rectangle;
    ShapeMeasures measures;
    /// Picture: degrees clockwise on the screen, about a point given from the box's top-left.
    float angle = 0.0f;
    Vec2 rotationCentre;
    /// Text: the text and its height in pixels.
    std::string text;
    float pixelSize = 0.0f;
    TextAlignment alignment = TextAlignment::Center;
    /// Drawn for an ambient sprite: a change of it alone may wait for the window's slower rate.
    bool ambient = false;
    /// Two commands that are equal draw the same pixels.
    bool operator==(const DrawCommand&) const = default;
};

/// The room for text that a command kept from frame to frame gets when it is first made, so that a
/// line of up to this many bytes moving from command to command is written without an allocation.
inline constexpr std::size_t kDrawTextRoom = 32;

/// Grows `kept`, a list of commands kept from frame to frame, to at least `count` commands; those
/// added get kDrawTextRoom. Nothing is dropped, so every command keeps the room it has grown to.
inline void GrowKeptCommands(std::vector<DrawCommand>& kept, std::size_t count) {
    while (kept.size() < count) kept.emplace_back().text.reserve(kDrawTextRoom);
}

}  // namespace platform
