#include "platform/render/MemoryFrame.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

using TintTable = std::array<std::uint8_t, 256 * 256>;

/// Every product of a texel's channel and a tint's: the shader's float product, turned back to 8
/// bits by rounding half up.
const TintTable& Tints() {
    static const TintTable table = [] {
        TintTable t{};
        for (int tint = 0; tint < 256; ++tint) {
            const float by = static_cast<float>(tint) / 255.0f;
            for (int texel = 0; texel < 256; ++texel) {
                const float product = static_cast<float>(texel) / 255.0f * by;
                t[static_cast<std::size_t>(tint * 256 + texel)] =
                    static_cast<std::uint8_t>(product * 255.0f + 0.5f);
            }
        }
        return t;
    }();
    return table;
}

/// The row of the tint table for one tint: texel channel in, tinted channel out.
const std::uint8_t* TintRow(int tint) {
    return Tints().data() + static_cast<std::size_t>(tint) * 256;
}

std::uint32_t Opaque(int r, int g, int b) {
    return kOpaque | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}

/// `source`'s channel over `below`'s by `alpha`, the rasteriser's way (its sum saturates).
[[gnu::always_inline]] inline int Over(int source, int below, int alpha) {
    return std::min(255, MemoryFrame::Multiply(source, alpha) + MemoryFrame::Multiply(below, 255 - alpha));
}

[[gnu::always_inline]] inline std::uint32_t Blend(int r, int g, int b, int alpha, std::uint32_t below) {
    return Opaque(Over(r, static_cast<int>((below >> 16) & 0xFF), alpha),
                  Over(g, static_cast<int>((below >> 8) & 0xFF), alpha),
                  Over(b, static_cast<int>(below & 0xFF), alpha));
}

/// Four 32-bit lanes, which the compiler works on at once where the machine can.
using Lanes = std::uint32_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Lanes MultiplyLanes(Lanes a, Lanes b) {
    const Lanes t = a * b;
    return (t + (t >> 8) + 128) >> 8;
}

/// White texels of coverage alpha, tinted by an opaque (`r`, `g`, `b`), over `count` pixels. Clear
/// and opaque texels need no test: the blend of alpha 0 leaves the pixel as it is, and that of 255
/// writes the tint, so every texel takes the same steps, four at a time. The sum of a blend's two
/// terms never passes 255, so it needs no clamp here.
void BlendCoverage(const std::uint32_t* from, std::uint32_t* onto, int count, int r, int g, int b) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Lanes texel;
        std::memcpy(&texel, from + i, sizeof texel);
        // Four clear texels (the gaps between a line's letters) leave their pixels as they are.
        if ((texel[0] | texel[1] | texel[2] | texel[3]) >> 24 == 0) continue;
        Lanes below;
        std::memcpy(&below, onto + i, sizeof below);
        const Lanes a = texel >> 24;
        const Lanes rest = 255 - a;
        const Lanes red = MultiplyLanes(a, Lanes{} + static_cast<std::uint32_t>(r)) +
                          MultiplyLanes((below >> 16) & 0xFF, rest);
        const Lanes green = MultiplyLanes(a, Lanes{} + static_cast<std::uint32_t>(g)) +
                            MultiplyLanes((below >> 8) & 0xFF, rest);
        const Lanes blue =
            MultiplyLanes(a, Lanes{} + static_cast<std::uint32_t>(b)) + MultiplyLanes(below & 0xFF, rest);
        const Lanes out = kOpaque | (red << 16) | (green << 8) | blue;
        std::memcpy(onto + i, &out, sizeof out);
    }
    for (; i < count; ++i) onto[i] = Blend(r, g, b, static_cast<int>(from[i] >> 24), onto[i]);
}

}  // namespace

int MemoryFrame::Tinted(int texel, int tint) {
    return TintRow(tint)[texel];
}

void MemoryFrame::Begin(const FramePixels& target) {
    target_ = target;
    clip_ = {0, 0, target.width, target.height};
    written_ = 0;
}

void MemoryFrame::SetClip(const TexelRect& clip) {
    clip_ = {0, 0, target_.width, target_.height};
    clip_ = Clipped(clip);
}

TexelRect MemoryFrame::Clipped(const TexelRect& rect) const {
    const int left = std::max(rect.x, clip_.x);
    const int top = std::max(rect.y, clip_.y);
    const int right = std::min(rect.x + rect.width, clip_.x + clip_.width);
    const int bottom = std::min(rect.y + rect.height, clip_.y + clip_.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

std::uint32_t* MemoryFrame::Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target_.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * target_.pitch);
}

void MemoryFrame::Clear(Rgba8 color) {
    const std::uint32_t word = Opaque(color.r, color.g, color.b);
    for (int y = 0; y < target_.height; ++y) std::fill_n(Row(y), target_.width, word);
    written_ += static_cast<long long>(target_.width) * target_.height;
}

void MemoryFrame::Fill(const TexelRect& rect, Rgba8 color) {
    const TexelRect to = Clipped(rect);
    const std::uint32_t word = Opaque(color.r, color.g, color.b);
    for (int y = to.y; y < to.y + to.height; ++y) std::fill_n(Row(y) + to.x, to.width, word);
    written_ += to.Area();
}

void MemoryFrame::BlendFill(const TexelRect& rect, Rgba8 color) {
    if (color.a == 255) {
        Fill(rect, color);
        return;
    }
    const TexelRect to = Clipped(rect);
    for (int y = to.y; y < to.y + to.height; ++y) {
        std::uint32_t* row = Row(y) + to.x;
        for (int x = 0; x < to.width; ++x) row[x] = Blend(color.r, color.g, color.b, color.a, row[x]);
    }
    written_ += to.Area();
}

void MemoryFrame::Copy(const Texels& texture, const TexelRect& part, int x, int y, Rgba8 tint) {
    // The part's place in the frame, clipped, and the texels that land there.
    const TexelRect to = Clipped({x, y, part.width, part.height});
    if (to.Empty() || texture.Empty()) return;
    const int fromX = part.x + (to.x - x);
    const int fromY = part.y + (to.y - y);
    if (texture.white) {
        CopyWhite(texture, fromX, fromY, to, tint);
    } else {
        CopyTexels(texture, fromX, fromY, to, tint);
    }
    written_ += to.Area();
}

void MemoryFrame::CopyTexels(const Texels& texture, int fromX, int fromY, const TexelRect& to, Rgba8 tint) {
    const std::uint8_t* red = TintRow(tint.r);
    const std::uint8_t* green = TintRow(tint.g);
    const std::uint8_t* blue = TintRow(tint.b);
    const std::uint8_t* alpha = TintRow(tint.a);
    for (int row = 0; row < to.height; ++row) {
        const std::uint32_t* from =
            texture.pixels + static_cast<std::ptrdiff_t>(fromY + row) * texture.pitch + fromX;
        std::uint32_t* onto = Row(to.y + row) + to.x;
        for (int column = 0; column < to.width; ++column) {
            const std::uint32_t texel = from[column];
            const int a = alpha[texel >> 24];
            if (a == 0) continue;
            const int r = red[(texel >> 16) & 0xFF];
            const int g = green[(texel >> 8) & 0xFF];
            const int b = blue[texel & 0xFF];
            onto[column] = a == 255 ? Opaque(r, g, b) : Blend(r, g, b, a, onto[column]);
        }
    }
}

void MemoryFrame::CopyWhite(const Texels& texture, int fromX, int fromY, const TexelRect& to, Rgba8 tint) {
    // White tinted is the tint, the same for every texel; only the alpha varies.
    const int r = Tinted(255, tint.r);
    const int g = Tinted(255, tint.g);
    const int b = Tinted(255, tint.b);
    const std::uint32_t solid = Opaque(r, g, b);
    const std::uint8_t* alpha = TintRow(tint.a);
    // Opaque texels under a tint without fade are the tint whatever lies below: a plain fill.
    const bool fillSolid = tint.a == 255;
    for (int row = 0; row < to.height; ++row) {
        const std::uint32_t* from =
            texture.pixels + static_cast<std::ptrdiff_t>(fromY + row) * texture.pitch + fromX;
        std::uint32_t* onto = Row(to.y + row) + to.x;
        // The row's ink and solid run, from the part's first column and within it.
        int inkBegin = 0;
        int solidBegin = to.width;
        int solidEnd = to.width;
        int inkEnd = to.width;
        if (texture.rows) {
            const TexelRowSpan& span = texture.rows[fromY + row];
            inkBegin = std::clamp(static_cast<int>(span.inkBegin) - fromX, 0, to.width);
            inkEnd = std::clamp(static_cast<int>(span.inkEnd) - fromX, inkBegin, to.width);
            if (fillSolid) {
                solidBegin = std::clamp(static_cast<int>(span.solidBegin) - fromX, inkBegin, inkEnd);
                solidEnd = std::clamp(static_cast<int>(span.solidEnd) - fromX, solidBegin, inkEnd);
                std::fill(onto + solidBegin, onto + solidEnd, solid);
            } else {
                solidBegin = solidEnd = inkEnd;
            }
        }
        const auto blendRun = [&](int begin, int end) {
            if (fillSolid) {
                BlendCoverage(from + begin, onto + begin, end - begin, r, g, b);
                return;
            }
            for (int column = begin; column < end; ++column) {
                const int a = alpha[from[column] >> 24];
                if (a == 0) continue;
                onto[column] = a == 255 ? solid : Blend(r, g, b, a, onto[column]);
            }
        };
        blendRun(inkBegin, solidBegin);
        blendRun(solidEnd, inkEnd);
    }
}

bool Texels::AllWhite() const {
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if ((row[x] & 0x00FFFFFFu) != 0x00FFFFFFu) return false;
    }
    return true;
}

void Texels::FindRowSpans(std::vector<TexelRowSpan>& spans) const {
    spans.assign(static_cast<std::size_t>(std::max(0, height)), TexelRowSpan{});
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        TexelRowSpan& span = spans[static_cast<std::size_t>(y)];
        int first = width;
        int last = -1;
        int best = 0;
        for (int x = 0; x < width;) {
            const std::uint32_t a = row[x] >> 24;
            if (a != 0) {
                first = std::min(first, x);
                last = x;
            }
            if (a != 0xFF) {
                ++x;
                continue;
            }
            const int begin = x;
            while (x < width && (row[x] >> 24) == 0xFF) ++x;
            last = x - 1;
            if (x - begin > best) {
                best = x - begin;
                span.solidBegin = static_cast<std::uint16_t>(begin);
                span.solidEnd = static_cast<std::uint16_t>(x);
            }
        }
        if (last < 0) continue;  // no ink: an empty span
        span.inkBegin = static_cast<std::uint16_t>(first);
        span.inkEnd = static_cast<std::uint16_t>(last + 1);
        if (best == 0) span.solidBegin = span.solidEnd = span.inkBegin;
    }
}

}  // namespace platform
