#pragma once
// How often a frame that changes only ambient sprites (decoration that moves on its own: items
// falling behind a menu, an idle figure, a pulse) is shown: at most kMostPerSecond times a second,
// and no more often than keeps those paints within kShareOfACore of one core, by what the last ones
// cost. A small window, or a machine that draws fast, shows ambient motion at its full rate; a
// large window drawn in software shows it less often rather than spend a tenth of a core on it.

namespace platform {

class AmbientPace {
public:
    /// The most frames a second that show ambient motion alone.
    static constexpr double kMostPerSecond = 6.0;
    /// The share of one core that showing ambient motion alone may take.
    static constexpr double kShareOfACore = 0.035;

    /// Tells what a paint of ambient motion alone cost: `cpuSeconds` of every thread of the
    /// process (a software rasteriser's threads included), presenting included.
    void Painted(double cpuSeconds);
    /// Seconds between two frames that show ambient motion alone.
    double Interval() const;
    /// Whether a change of ambient sprites alone is shown now, `sinceLastPaint` seconds after the last
    /// frame was painted. A little early counts: the loop wakes once a display period, never exactly on time.
    bool Due(double sinceLastPaint) const { return sinceLastPaint >= 0.9 * Interval(); }

private:
    /// The paints' cost, smoothed over the last few (none before the first).
    double cost_ = 0.0;
};

}  // namespace platform
