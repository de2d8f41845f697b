#pragma once
// The parts of a frame composed in memory that the renderer draws itself: around each command
// that memory cannot draw its way (a turned shape, sampled smoothly). There the renderer clears
// the part again and draws every command that reaches it, in order, over the composed frame; the
// rest of the frame is the memory's, which no such command touches.

#include <array>
#include <cstddef>

#include "platform/render/TexelLayout.h"

namespace platform {

class RasterisedAreas {
public:
    /// Parts kept apart at the most; more are joined into one that holds them all.
    static constexpr std::size_t kMost = 8;

    /// No parts; those added later are cut to `frame`.
    void Clear(const TexelRect& frame) {
        count_ = 0;
        frame_ = frame;
    }
    /// Adds `rect`'s part inside the frame: joined with every part it overlaps, or a part of its
    /// own.
    void Add(const TexelRect& rect);
    /// The parts, none overlapping another.
    const TexelRect* begin() const { return parts_.data(); }
    const TexelRect* end() const { return parts_.data() + count_; }
    bool Empty() const { return count_ == 0; }

    /// Whether two rectangles share a pixel.
    static bool Overlap(const TexelRect& a, const TexelRect& b);
    /// The least rectangle that holds both.
    static TexelRect Join(const TexelRect& a, const TexelRect& b);
    /// The pixels that both hold (empty when none).
    static TexelRect Common(const TexelRect& a, const TexelRect& b);

private:
    TexelRect frame_;
    std::array<TexelRect, kMost> parts_{};
    std::size_t count_ = 0;
};

}  // namespace platform
