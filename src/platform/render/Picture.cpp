/*
 * Turns picture shapes into their authored names and back through one shared table, so both
 * directions agree.
 */
#include "platform/render/Picture.h"

#include <array>
#include <utility>

namespace platform {
namespace {

// The size is written out, so a new row means raising 14 as well.
constexpr std::array<std::pair<PictureShape, std::string_view>, 14> kShapeNames{{
    {PictureShape::Rectangle, "Rectangle"},
    {PictureShape::RoundedRectangle, "RoundedRectangle"},
    {PictureShape::Circle, "Circle"},
    {PictureShape::Ring, "Ring"},
    {PictureShape::Triangle, "Triangle"},
    {PictureShape::Arrow, "Arrow"},
    {PictureShape::Line, "Line"},
    {PictureShape::Speaker, "Speaker"},
    {PictureShape::SpeakerMuted, "SpeakerMuted"},
    {PictureShape::Star, "Star"},
    {PictureShape::Glasses, "Glasses"},
    {PictureShape::Bow, "Bow"},
    {PictureShape::Beard, "Beard"},
    {PictureShape::Stick, "Stick"},
}};

}  // namespace

std::string_view PictureShapeName(PictureShape shape) {
    for (const auto& [value, name] : kShapeNames) {
        if (value == shape) return name;
    }
    // Reached only by a value without a row in the table, such as a newly added enumerator.
    return "Rectangle";
}

bool ParsePictureShape(std::string_view name, PictureShape& shape) {
    for (const auto& [value, text] : kShapeNames) {
        // The match is exact, case included: "circle" is refused. `shape` is written only on a
        // match.
        if (text == name) {
            shape = value;
            return true;
        }
    }
    return false;
}

}  // namespace platform
