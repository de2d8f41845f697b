#pragma once
// A UI element drawn as a named picture stretched over its rectangle, tinted by a colour; with no
// picture it is a plain rectangle of its colour (a panel, a dimming background).

#include <string>

#include "platform/engine/Color.h"
#include "platform/render/Picture.h"
#include "platform/render/UIElement.h"

namespace platform {

class UIImage : public ComponentOf<UIImage, UIElement> {
public:
    UIImage() { raycastTarget = true; }

    /// The name of the picture in the engine's PictureLibrary; empty for a plain rectangle.
    std::string picture;
    Color color;

    /// The picture from the engine's library, or nullptr (none named, or unknown).
    const Picture* GetPicture() const;
};

}  // namespace platform
