#pragma once
// How a scene's frame sits in a window whose size is not the frame's: scaled by one factor to the
// largest size that fits, centred, with bars on the two sides or at the top and the bottom. The
// painter draws through it and the event pump maps the pointer back through it, so that a press
// lands on what is drawn under it whatever the window has become since the scene laid itself out. (It sits
// beside Vec2 because the painter and the event pump, in two libraries, both use it.)

#include "platform/engine/Vec2.h"

namespace platform {

class Letterbox {
public:
    /// The narrowest and widest portrait shapes (width over height) a scene is laid out for: the
    /// tallest phone's 1080 x 2340 and the 9:16 of the 1080 x 1920 reference. The screens are
    /// checked across this range, so a window outside it gets bars rather than a layout nobody
    /// has seen.
    static constexpr float kNarrowestAspect = 1080.0f / 2340.0f;
    static constexpr float kWidestAspect = 1080.0f / 1920.0f;

    /// The frame, in whole pixels, that a new scene lays itself out for in an output of `output`
    /// pixels: all of the output when its shape is in the portrait range, else the largest frame
    /// of the nearest shape in the range that fits in it. At least 1 x 1.
    static Vec2 FrameFor(Vec2 output);

    /// `frame` drawn into `output` (both in pixels): the one scale that fits the whole frame, the
    /// frame centred. A frame or output of no area counts as 1 x 1.
    static Letterbox Fit(Vec2 frame, Vec2 output);
    /// The frame drawn as it is, for a target of the frame's own size (headless pictures).
    static Letterbox Identity(Vec2 frame) { return Fit(frame, frame); }

    Vec2 Frame() const { return frame_; }
    Vec2 Output() const { return output_; }
    /// Output pixels per frame pixel.
    float Scale() const { return scale_; }
    /// Where the frame's top-left corner lands in the output, in whole output pixels from the
    /// output's top-left.
    Vec2 Offset() const { return offset_; }
    /// The frame's size in the output, in output pixels.
    Vec2 Drawn() const { return frame_ * scale_; }

    /// A point of the frame (pixels from its top-left) in the output (from the output's top-left).
    Vec2 ToOutput(Vec2 framePoint) const { return offset_ + framePoint * scale_; }
    /// A point of the output (from its top-left) in the frame (from the frame's top-left); points in
    /// the bars fall outside the frame (below 0 or past its size).
    Vec2 ToFrame(Vec2 outputPoint) const { return (outputPoint - offset_) / scale_; }

private:
    Vec2 frame_{1.0f, 1.0f};
    Vec2 output_{1.0f, 1.0f};
    float scale_ = 1.0f;
    Vec2 offset_;
};

}  // namespace platform
