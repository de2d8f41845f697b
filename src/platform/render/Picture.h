#pragma once
// A picture that the project draws itself as a shape (there are no image files): its shape, its
// native size in world units, its colour and the few measures that a shape needs.
//
// Every shape fills the picture's rectangle (native size, or the drawn size of a sprite renderer or
// the rectangle of a UI image); `pivot` says which point of that rectangle sits on the object.

#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"

namespace platform {

enum class PictureShape {
    /// The whole rectangle.
    Rectangle,
    /// The rectangle with corners rounded by `cornerRadius`.
    RoundedRectangle,
    /// The ellipse inscribed in the rectangle (a circle for a square picture).
    Circle,
    /// The inscribed ellipse's outline, `thickness` wide, inward from its edge.
    Ring,
    /// A triangle pointing up: the top edge's midpoint and the two bottom corners.
    Triangle,
    /// An arrow pointing up: a shaft `thickness` wide and, at the top, a head `headLength` long as
    /// wide as the rectangle. Stretching the rectangle's height lengthens the shaft only.
    Arrow,
    /// A horizontal line across the rectangle's width at its middle, `thickness` thick; stretching
    /// the rectangle leaves the thickness as it is.
    Line,
    /// A loudspeaker facing right with two sound waves: the sound-on icon. Drawn in the largest
    /// square centred in the rectangle.
    Speaker,
    /// The loudspeaker with a cross in place of the waves: the sound-off icon.
    SpeakerMuted,
    /// A five-pointed star, one point up, in the largest square centred in the rectangle; with a
    /// `thickness` above 0 only its outline, that wide, inward from its edge (an unlit star).
    Star,
    /// A pair of round glasses joined by a bridge, lenses as outlines `thickness` wide (a tenth of a
    /// lens when 0): the glasses accessory.
    Glasses,
    /// A ribbon tied in a bow: two triangles meeting at a round knot.
    Bow,
    /// A full beard: the lower half of an ellipse with a moustache over an opening for the mouth.
    Beard,
    /// A staff standing up, `thickness` wide (a fifth of the width when 0), with a round knob at the
    /// top a little wider than the staff.
    Stick,
};

/// The shape's name as authored data writes it ("RoundedRectangle").
std::string_view PictureShapeName(PictureShape shape);
/// The shape named `name`; false when no shape has that name.
bool ParsePictureShape(std::string_view name, PictureShape& shape);

struct Picture {
    PictureShape shape = PictureShape::Rectangle;
    /// Width and height in world units at scale 1.
    Vec2 size{1.0f, 1.0f};
    /// The picture's own colour; a renderer's colour tints it (component by component product).
    Color color;
    /// The point of the rectangle on the object's position, from (0, 0) lower-left to (1, 1)
    /// upper-right.
    Vec2 pivot{0.5f, 0.5f};
    /// RoundedRectangle: radius of the corners, world units.
    float cornerRadius = 0.0f;
    /// Ring: width of the band; Arrow: width of the shaft; Line: thickness; Star: width of the outline
    /// (0 fills it). World units.
    float thickness = 0.0f;
    /// Arrow: length of the head, world units.
    float headLength = 0.0f;
    /// How far inside its rectangle, on every side, the shape is drawn (world units): neighbouring
    /// pictures that fill a grid exactly still show a gap. Bounds and layout keep the rectangle.
    float inset = 0.0f;

    /// The colour that a renderer with colour `tint` draws this picture in.
    Color Tinted(Color tint) const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
};

}  // namespace platform
