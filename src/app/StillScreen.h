#pragma once
// Whether the window shows a still screen, and so how long its loop may sleep: a display period
// while anything changes, several once nothing but ambient motion (shown at its own slow rate
// anyway) has changed for a while. The loop wakes at once for input however long it sleeps, and
// then runs the frames of the time that passed, one display period each, drawing the last: the game
// sees the same frames as at the display's rate, and a still screen costs a few wake-ups a second.

namespace volley {

class StillScreen {
public:
    /// Frames without a change, nor input, after which the screen is still: half a second at 60 Hz.
    static constexpr int kQuietFrames = 30;
    /// Display periods that the loop of a still screen sleeps at most: 12 wake-ups a second at
    /// 60 Hz, twice the ambient sprites' rate, so that they keep their pace.
    static constexpr int kPeriods = 5;
    /// Frames that one wake-up runs at most: a longer stall is not made up (the game clock caps a
    /// long frame the same way).
    static constexpr int kMostFrames = 2 * kPeriods;

    /// Tells what the last frame showed: `changed`, it painted something other than ambient motion;
    /// `input`, the player's pointer or keys came before it.
    void FrameShown(bool changed, bool input);
    /// Whether the screen is still now.
    bool Still() const { return quietFrames_ >= kQuietFrames; }
    /// Display periods until the next frame is due: 1, or kPeriods on a still screen.
    int PeriodsToWait() const { return Still() ? kPeriods : 1; }
    /// The frames that `periods` display periods of real time hold: 1 while the screen changes (the
    /// frame lasts them all, as the pacer made it), one a period on a still screen, at most
    /// kMostFrames.
    int FramesFor(int periods) const;

private:
    int quietFrames_ = 0;
};

}  // namespace volley
