/*
 * Caches shapes as white texels with their coverage as alpha, plus an SDL texture of the same
 * texels once one is asked for. Get finds an entry by shape, size and rounded measures, rasterises
 * it on a miss and stamps it with the current frame. EndFrame advances that frame and drops
 * entries with old stamps, so it belongs after a frame's draws: the pointers Get hands out die
 * with their entry.
 */
#include "platform/render/SdlShapeTextures.h"

#include <SDL.h>

#include <cmath>
#include <vector>

namespace platform {
namespace {

// Rounds to the nearest step, so 2.03 pixels (32.48) gives 32 and shares the entry of 2.0.
int Sixteenths(float pixels) {
    return static_cast<int>(std::lround(pixels * 16.0f));
}

}  // namespace

// Must run while the renderer exists, as SDL destroys a renderer's textures with it.
SdlShapeTextures::~SdlShapeTextures() {
    for (auto& [key, entry] : textures_)
        if (entry.shape.texture) SDL_DestroyTexture(entry.shape.texture);
}

ShapeTexture SdlShapeTextures::Get(PictureShape shape, int width, int height, const ShapeMeasures& measures,
                                   bool withTexture) {
    const Key key{static_cast<int>(shape),
                  width,
                  height,
                  Sixteenths(measures.cornerRadius),
                  Sixteenths(measures.thickness),
                  Sixteenths(measures.headLength),
                  Sixteenths(measures.inset)};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Entry made = Make(shape, width, height, measures);
        if (made.shape.texels.Empty()) return {};
        // The texels point into the entry's vectors, whose storage moves with them.
        it = textures_.emplace(key, std::move(made)).first;
    }
    Entry& entry = it->second;
    // Stamped before the texture is tried, so a failed upload still keeps the texels.
    entry.lastUsed = frame_;
    if (withTexture && !entry.shape.texture && !MakeTexture(entry)) return {};
    return entry.shape;
}

SdlShapeTextures::Entry SdlShapeTextures::Make(PictureShape shape, int width, int height,
                                               const ShapeMeasures& measures) {
    // SDL makes no texture of no size, so the renderer draws nothing of such a shape: nor does memory.
    if (width < 1 || height < 1) return {};
    const std::vector<std::uint8_t> coverage = ShapeRaster::Coverage(shape, width, height, measures);
    Entry entry;
    entry.texels.resize(coverage.size());
    // Coverage 128 becomes 0x80FFFFFF.
    for (size_t i = 0; i < coverage.size(); ++i)
        entry.texels[i] = (std::uint32_t{coverage[i]} << 24) | 0x00FFFFFFu;
    entry.shape.layout = TexelLayout::Of(coverage.data(), width, height, 1, width);
    Texels& texels = entry.shape.texels;
    texels = {entry.texels.data(), width, width, height, true, nullptr};
    texels.FindRowSpans(entry.rows);
    // Taken only after the spans are found, since filling the vector may move its storage.
    texels.rows = entry.rows.data();
    return entry;
}

bool SdlShapeTextures::MakeTexture(Entry& entry) {
    const Texels& texels = entry.shape.texels;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             texels.width, texels.height);
    if (!texture) return false;
    // SDL wants the pitch in bytes, at four per texel.
    SDL_UpdateTexture(texture, nullptr, texels.pixels, texels.pitch * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Turned shapes (the arrow) are resampled smoothly; an upright one is blitted at its own size.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entry.shape.texture = texture;
    ++made_;
    return true;
}

void SdlShapeTextures::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // An entry last used in frame 0 stays at frame 300 and goes at 301.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.shape.texture) SDL_DestroyTexture(it->second.shape.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
