#pragma once
// The window's frame times: each frame lasts a whole number of display periods (one at least, unless
// the game has run ahead), and the real time left over is carried to the next frame. Game time keeps pace
// with the real time, within a period, while the frame times repeat: a replay keeps them as a few runs.

namespace volley {

class FramePacer {
public:
    /// Frames of `periodSeconds` (> 0), the display's refresh period.
    explicit FramePacer(double periodSeconds) : period_(periodSeconds) {}

    /// The length to run the next frame with, after `elapsedSeconds` of real time since the last.
    float Next(double elapsedSeconds);
    /// Real time owed to the frames to come (negative: run ahead); at most one period.
    double Owed() const { return owed_; }

private:
    double period_;
    double owed_ = 0.0;
};

}  // namespace volley
