#pragma once
// The shape textures of one SDL renderer: a white texture per shape and pixel size, with the
// shape's coverage as alpha, made on first use and tinted when drawn. A frame composed in memory
// reads only the texels: the renderer's texture is made when the renderer first draws the shape.
// Textures not drawn for a while are let go, so that an arrow stretching through many lengths does
// not pile them up.

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "platform/render/MemoryFrame.h"
#include "platform/render/Picture.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/TexelLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

/// A shape's texture and where its texels show.
struct ShapeTexture {
    /// Null until the renderer draws the shape, or when SDL cannot make it.
    SDL_Texture* texture = nullptr;
    TexelLayout layout;
    /// The texture's texels in memory, for a frame composed there; empty for a shape of no size.
    Texels texels;
};

class SdlShapeTextures {
public:
    /// Frames that a texture is kept without being drawn.
    static constexpr long long kKeepFrames = 300;

    explicit SdlShapeTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlShapeTextures();
    SdlShapeTextures(const SdlShapeTextures&) = delete;
    SdlShapeTextures& operator=(const SdlShapeTextures&) = delete;

    /// `shape` at `width` × `height` pixels: its texels, its layout and, with `withTexture`, its
    /// texture (null when SDL cannot make it).
    ShapeTexture Get(PictureShape shape, int width, int height, const ShapeMeasures& measures,
                     bool withTexture = true);
    /// Ends a frame: lets go of the textures not drawn for kKeepFrames frames.
    void EndFrame();

    long long TexturesMade() const { return made_; }
    int Count() const { return static_cast<int>(textures_.size()); }

private:
    // Measures are kept to a sixteenth of a pixel, finer than any visible difference.
    using Key = std::tuple<int, int, int, int, int, int, int>;
    struct Entry {
        ShapeTexture shape;
        std::vector<std::uint32_t> texels;
        std::vector<TexelRowSpan> rows;
        long long lastUsed = 0;
    };

    /// The shape's texels and their layout, without a texture.
    static Entry Make(PictureShape shape, int width, int height, const ShapeMeasures& measures);
    /// Gives `entry` its texture; false when SDL cannot make it.
    bool MakeTexture(Entry& entry);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> textures_;
    long long frame_ = 0;
    long long made_ = 0;
};

}  // namespace platform
