#pragma once
// What the advert networks' calls pass and report: a load request, the banner's size and place, the
// reward a network says a video earned, and network B's show result and options. Plain values, no
// game type.

#include <cstdint>
#include <functional>
#include <string>

namespace platform::adnet {

/// One load of one advert. The game sends the default request: no keywords, no options.
struct AdRequest {};

/// The banner's size: the full width of the screen, its height adapted to the device.
enum class BannerSize : std::int32_t { FullWidthAdaptive = 0 };
/// Where the banner sits on the screen.
enum class BannerPosition : std::int32_t { Top = 0 };

/// The reward a network reports with its notification (the game decides its own rewards).
struct Reward {
    std::string type;
    double amount = 0.0;
};

/// How a network B video ended.
enum class ShowResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

/// Network B's show options: the handler called once when the video ends, on the main thread.
struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

}  // namespace platform::adnet
