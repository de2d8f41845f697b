#pragma once
// How a line of text sits on its anchor: the object's position for a world label, the rectangle
// for a UI text. Text is centred vertically in both.

namespace platform {

enum class TextAlignment {
    /// The text starts at the anchor (world) or at the rectangle's left edge (UI).
    Left,
    Center,
    /// The text ends at the anchor (world) or at the rectangle's right edge (UI).
    Right,
};

}  // namespace platform
