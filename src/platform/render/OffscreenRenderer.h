#pragma once
// Draws frames without a display: SDL's software renderer into a surface in memory, with the same
// painter as the window. Headless runs use it for their screenshots.

#include <filesystem>
#include <memory>

#include "platform/render/Image.h"
#include "platform/render/SdlHandles.h"

namespace platform {

class Scene;
class SdlPainter;

class OffscreenRenderer {
public:
    /// A `width` × `height` pixel surface, drawn with the font in `fontFile`. Throws
    /// std::runtime_error when SDL cannot make the surface or read the font.
    OffscreenRenderer(int width, int height, const std::filesystem::path& fontFile);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    /// The scene's frame as it stands now.
    Image Render(const Scene& scene);
    const SdlPainter& Painter() const { return *painter_; }
    /// The painter itself, to paint into the surface by other means than Render.
    SdlPainter& Painter() { return *painter_; }

private:
    // In the order of making; they go in the reverse.
    sdl::SurfaceHandle surface_;
    sdl::RendererHandle renderer_;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace platform
