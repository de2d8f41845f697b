#pragma once
// Paints the game's icon from its own pictures: a few blocks of the tier colours over a ball
// launched at them, on the night-blue of the field, so that the icon is the game as it looks.

#include <string>

#include "platform/render/Image.h"
#include "platform/render/PictureLibrary.h"

namespace volley_tools {

class IconPainter {
public:
    /// Paints with the pictures of `library`, which must hold "BlockTier1" to "BlockTier6" and "Ball".
    /// Throws std::runtime_error naming a missing picture.
    explicit IconPainter(const platform::PictureLibrary& library);

    /// The icon, `size` × `size` pixels (at least 16).
    platform::Image Paint(int size) const;

private:
    const platform::Picture& Need(const std::string& name) const;

    const platform::PictureLibrary& library_;
};

}  // namespace volley_tools
