/*
 * Turns setting words into values by exact, case-sensitive comparison. Unknown text such as
 * "Android" gives nullopt, not a default, so a caller can tell it from a valid choice.
 */
#include "platform/adnet/AdSimulation.h"

namespace platform::adnet {

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text) {
    if (text == "android") return RuntimePlatform::Android;
    if (text == "other") return RuntimePlatform::Other;
    return std::nullopt;
}

// "never" gives an optional that holds false, so test for presence separately from the value.
std::optional<bool> ParseFill(std::string_view text) {
    if (text == "always") return true;
    if (text == "never") return false;
    return std::nullopt;
}

std::optional<ViewerOutcome> ParseViewerOutcome(std::string_view text) {
    if (text == "finished") return ViewerOutcome::Finished;
    if (text == "closed") return ViewerOutcome::Closed;
    if (text == "skipped") return ViewerOutcome::Skipped;
    if (text == "failed") return ViewerOutcome::Failed;
    return std::nullopt;
}

}  // namespace platform::adnet
