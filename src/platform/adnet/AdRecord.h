#pragma once
// What the simulated networks have done so far in the run, counted for tests and the state dump:
// adverts shown and removed, loads asked for, and the game's handlers called.

namespace platform::adnet {

struct AdRecord {
    /// Network A: banners that came on screen, and banners destroyed (by Destroy or their end).
    int bannersShown = 0;
    int bannersDestroyed = 0;
    /// Network A: interstitials and rewarded videos that went full screen.
    int interstitialsShown = 0;
    int videosShown = 0;
    /// Loads asked for on either network (banners, interstitials, videos, network B placements).
    int loadsRequested = 0;
    /// Network B: shows of a named placement with options, and shows of the default placement.
    int bPlacementShows = 0;
    int bDefaultShows = 0;
    /// The game's handlers: network A's rewarded and closed handlers, network B's result handlers.
    int rewardedHandlerCalls = 0;
    int closedHandlerCalls = 0;
    int resultHandlerCalls = 0;
};

}  // namespace platform::adnet
