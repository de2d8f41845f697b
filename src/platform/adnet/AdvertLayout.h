#pragma once
// Where the adverts' parts sit on a screen of a given size, in pixels from the top-left corner:
// shared by their drawing and by the hit test of the person's clicks.

#include "platform/engine/Vec2.h"
#include "platform/render/DrawCommand.h"

namespace platform::adnet {

class AdvertLayout {
public:
    /// The banner: the full width at the top, about 8 % of the width high.
    static PixelBox Banner(Vec2 screen);
    /// A full-screen advert's close control, at the top right.
    static PixelBox CloseControl(Vec2 screen);
    /// The rewarded video's progress bar, near the bottom.
    static PixelBox ProgressBar(Vec2 screen);
    /// Whether `point` (top-left origin) lies in `box`.
    static bool Contains(const PixelBox& box, Vec2 point);
};

}  // namespace platform::adnet
