/*
 * Keeps a few rectangles, none overlapping another, that together cover every area added inside
 * the frame. Add cuts a new area to the frame, merges it with the parts it meets and stores the
 * result.
 */
#include "platform/render/RasterisedAreas.h"

#include <algorithm>

namespace platform {

bool RasterisedAreas::Overlap(const TexelRect& a, const TexelRect& b) {
    // Right and bottom edges are exclusive: two rectangles 4 wide at x 0 and x 4 touch but share
    // no pixel.
    return !a.Empty() && !b.Empty() && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TexelRect RasterisedAreas::Join(const TexelRect& a, const TexelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

TexelRect RasterisedAreas::Common(const TexelRect& a, const TexelRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that lie apart would give a negative size, so it is held at 0.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void RasterisedAreas::Add(const TexelRect& rect) {
    TexelRect joined = Common(rect, frame_);
    if (joined.Empty()) return;
    // A join may grow into parts it did not overlap before: look again until none is left.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < count_;) {
            if (Overlap(parts_[i], joined)) {
                joined = Join(parts_[i], joined);
                // The last part fills the gap and `i` stays put, so the moved part is tested too.
                parts_[i] = parts_[--count_];
                grew = true;
            } else {
                ++i;
            }
        }
    }
    // With all places taken, the old parts and the new one become a single rectangle.
    if (count_ == kMost) {
        for (std::size_t i = 0; i < count_; ++i) joined = Join(joined, parts_[i]);
        count_ = 0;
    }
    parts_[count_++] = joined;
}

}  // namespace platform
