#pragma once
// The runtime-set sample as the scene authors it: a row of coloured things that are in their set while
// they are on, the monitor's count under them, and the controls that switch them off (all, or one at
// random) and back on.

#include <string>

namespace platform {
class Scene;
}

namespace volley {

struct GameServices;

struct RuntimeSetSampleNames {
    static constexpr const char* kSceneName = "RuntimeSetSample";
    static constexpr int kThingCount = 5;
    static constexpr const char* kCountText = "ThingCount";
    static constexpr const char* kDisableAllButton = "DisableAllButton";
    static constexpr const char* kDisableRandomButton = "DisableRandomButton";
    static constexpr const char* kResetButton = "ResetButton";
    static constexpr const char* kDisabler = "ThingDisabler";
    /// The object name of thing `index` of the row (from 1): "Thing3".
    static std::string ThingObject(int index) { return "Thing" + std::to_string(index); }
};

/// Builds the sample; it needs nothing of `services` (its set is its own, see the source).
void BuildRuntimeSetSample(platform::Scene& scene, GameServices& services);

}  // namespace volley
