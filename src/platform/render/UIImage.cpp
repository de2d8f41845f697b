/*
 * Resolves the name through the engine's library on each call; an empty name returns before the
 * library is fetched.
 */
#include "platform/render/UIImage.h"

#include "platform/engine/Engine.h"
#include "platform/render/PictureLibrary.h"

namespace platform {

const Picture* UIImage::GetPicture() const {
    if (picture.empty()) return nullptr;
    const PictureLibrary* library = GetEngine().Get<PictureLibrary>();
    return library ? library->Find(picture) : nullptr;
}

}  // namespace platform
