#pragma once
// How the simulated advert networks behave in this run: the platform the game is told it runs on,
// whether loads fill, and how the scripted viewer ends each video. Set from the command line.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/adnet/AdNetworks.h"

namespace platform::adnet {

/// How the scripted viewer ends a rewarded video. `Closed` closes a network A video early;
/// `Skipped` and `Failed` are network B's results (on network A both close the video early, as a
/// person who gives up does; a network B video closed early is Skipped).
enum class ViewerOutcome : std::int32_t { Finished = 0, Closed = 1, Skipped = 2, Failed = 3 };

struct AdSimulation {
    /// What AdNetworks::Platform() answers.
    RuntimePlatform platform = RuntimePlatform::Other;
    /// Loads that pass the checks (online, a real unit id) end "filled"; otherwise "no fill".
    bool fill = true;
    ViewerOutcome outcome = ViewerOutcome::Finished;
    /// The scripted viewer ends every full-screen advert by `outcome` (headless runs, --autoplay);
    /// without it the adverts wait for the person's clicks on their close control.
    bool scriptedViewer = true;
    /// Seconds of real time from a load to its fill or no fill.
    float fillDelaySeconds = 1.0f;
};

/// "android" or "other"; nothing for any other text.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text);
/// "always" (true) or "never" (false); nothing for any other text.
std::optional<bool> ParseFill(std::string_view text);
/// "finished", "closed", "skipped" or "failed"; nothing for any other text.
std::optional<ViewerOutcome> ParseViewerOutcome(std::string_view text);

}  // namespace platform::adnet
