#pragma once
// A frame composed in memory with the arithmetic of Mesa's software rasteriser (llvmpipe), as it
// draws through SDL's OpenGL renderer: opaque fills, blended fills, and textures drawn upright
// texel on pixel, tinted and blended. Without a GPU the rasteriser pays for each small draw
// (its triangles' setup and the tiles and edges they touch), whatever its pixels: a thousand
// balls cost it more than a frame's budget. Composed here, the frame reaches it as one copy, and
// the same rounding at every step keeps the picture the same to the byte.
//
// Pixels are 32-bit words 0xAARRGGBB (SDL's ARGB8888); the frame is opaque, so every pixel
// written has alpha 255.

#include <cstdint>
#include <vector>

#include "platform/render/TexelLayout.h"

namespace platform {

/// A colour in 8-bit channels, as the renderer is given it.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

/// Pixels to compose a frame in: `width` × `height` words, `pitch` bytes a row (not owned).
struct FramePixels {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

/// Where a row of a texture's texels shows: from its first texel with alpha above 0 to the one
/// after its last (its ink), and its longest run of opaque texels inside.
struct TexelRowSpan {
    std::uint16_t inkBegin = 0;
    std::uint16_t solidBegin = 0;
    std::uint16_t solidEnd = 0;
    std::uint16_t inkEnd = 0;
};

/// Texels of a texture in memory: ARGB8888 words, `pitch` words a row, not alpha-premultiplied.
struct Texels {
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    /// Every texel's colour is white, its alpha the shape's coverage (the shapes and the text):
    /// a tint is then the colour of every texel.
    bool white = false;
    /// With `white`, one per row: only the ink is read, and the solid run is filled plainly by a
    /// tint without fade; may be null.
    const TexelRowSpan* rows = nullptr;

    bool Empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
    /// Whether every texel of these is white (whatever its alpha).
    bool AllWhite() const;
    /// The rows' spans for `rows`, written to `spans`.
    void FindRowSpans(std::vector<TexelRowSpan>& spans) const;
};

class MemoryFrame {
public:
    /// The rasteriser's product of two 8-bit fractions of 255 in its blending, rounded its way.
    static constexpr int Multiply(int a, int b) {
        const int t = a * b;
        return (t + (t >> 8) + 128) >> 8;
    }
    /// A texel's channel times a tint's, as its shader works them out (in floats, then rounded
    /// to 8 bits for blending).
    static int Tinted(int texel, int tint);

    /// Composes into `target` (valid until the next Begin). Nothing is clipped until SetClip.
    void Begin(const FramePixels& target);
    /// Later draws write only inside `clip` (within the frame).
    void SetClip(const TexelRect& clip);

    /// Every pixel of the frame `color` (its alpha ignored), whatever the clip.
    void Clear(Rgba8 color);
    /// `rect` `color` (its alpha ignored), as a fill drawn without blending.
    void Fill(const TexelRect& rect, Rgba8 color);
    /// `color` blended over `rect` by its alpha.
    void BlendFill(const TexelRect& rect, Rgba8 color);
    /// The texels of `part` of `texture`, times `tint`, blended by their alpha times the tint's
    /// over the pixels from (`x`, `y`) on, texel on pixel. `part` must lie inside the texture.
    void Copy(const Texels& texture, const TexelRect& part, int x, int y, Rgba8 tint);

    /// Pixels that draws wrote since Begin (the clear included), clipped.
    long long PixelsWritten() const { return written_; }

private:
    /// `rect` within the clip.
    TexelRect Clipped(const TexelRect& rect) const;
    /// Copy's work for texels of any colour, and for white ones tinted by `tint`, over `to` (clipped)
    /// from the texel (`fromX`, `fromY`).
    void CopyTexels(const Texels& texture, int fromX, int fromY, const TexelRect& to, Rgba8 tint);
    void CopyWhite(const Texels& texture, int fromX, int fromY, const TexelRect& to, Rgba8 tint);
    std::uint32_t* Row(int y) const;

    FramePixels target_;
    TexelRect clip_;
    long long written_ = 0;
};

}  // namespace platform
