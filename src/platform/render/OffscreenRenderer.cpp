/*
 * Draws scenes through SDL's software renderer into a 32-bit surface in memory and reads the
 * pixels back as an image. The constructor makes the surface, then the renderer on it, then the
 * painter on that renderer, and throws if SDL refuses either of the first two.
 */
#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/render/SdlPainter.h"

namespace platform {

OffscreenRenderer::OffscreenRenderer(int width, int height, const std::filesystem::path& fontFile)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (!surface_) throw std::runtime_error(std::string("Cannot make a drawing surface: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_)
        throw std::runtime_error(std::string("Cannot make a software renderer: ") + SDL_GetError());
    painter_ = std::make_unique<SdlPainter>(renderer_.get(), fontFile);
}

// Defaulted here because the painter's unique_ptr needs the complete SdlPainter type to delete it.
OffscreenRenderer::~OffscreenRenderer() = default;

Image OffscreenRenderer::Render(const Scene& scene) {
    painter_->Paint(scene);
    return painter_->ReadPixels();
}

}  // namespace platform
