#include "platform/render/SdlShapeTextures.h"

#include <SDL.h>

#include <cmath>
#include <vector>

namespace platform {
namespace {

int Sixteenths(float pixels) {
    return static_cast<int>(std::lround(pixels * 16.0f));
}

}  // namespace

SdlShapeTextures::~SdlShapeTextures() {
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.shape.texture);
}

ShapeTexture SdlShapeTextures::Get(PictureShape shape, int width, int height, const ShapeMeasures& measures) {
    const Key key{static_cast<int>(shape),
                  width,
                  height,
                  Sixteenths(measures.cornerRadius),
                  Sixteenths(measures.thickness),
                  Sixteenths(measures.headLength),
                  Sixteenths(measures.inset)};
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.shape;
    }
    std::vector<std::uint32_t> texels;
    const ShapeTexture made = Make(shape, width, height, measures, texels);
    if (!made.texture) return made;
    Entry& entry = textures_[key] = {made, std::move(texels), {}, frame_};
    Texels& kept = entry.shape.texels;
    kept = {entry.texels.data(), width, width, height, true, nullptr};
    kept.FindRowSpans(entry.rows);
    kept.rows = entry.rows.data();
    return entry.shape;
}

ShapeTexture SdlShapeTextures::Make(PictureShape shape, int width, int height, const ShapeMeasures& measures,
                                    std::vector<std::uint32_t>& pixels) {
    const std::vector<std::uint8_t> coverage = ShapeRaster::Coverage(shape, width, height, measures);
    pixels.resize(coverage.size());
    for (size_t i = 0; i < coverage.size(); ++i) pixels[i] = (std::uint32_t{coverage[i]} << 24) | 0x00FFFFFFu;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return {};
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Turned shapes (the arrow) are resampled smoothly; an upright one is blitted at its own size.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++made_;
    return {texture, TexelLayout::Of(coverage.data(), width, height, 1, width), {}};
}

void SdlShapeTextures::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.shape.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
