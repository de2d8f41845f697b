#pragma once
// The level select screen as the scene authors it: a top bar with the way back and the title, one
// button per authored level on pages of kColumns x kRows (turned by the page controls or a swipe),
// each with its number and three stars.

#include <string>

namespace platform {
class Scene;
}

namespace volley {

struct GameServices;

/// The names of the level select's objects, for tests and the bot; each is checked as the scene
/// is built (MissingPartError, ScreenParts.h).
struct LevelSelectNames {
    static constexpr const char* kSceneName = "LevelSelected";
    static constexpr const char* kBackButton = "BackButton";
    static constexpr const char* kLevelList = "LevelList";
    static constexpr const char* kPreviousPage = "PreviousPage";
    static constexpr const char* kNextPage = "NextPage";
    static constexpr const char* kPageLabel = "PageLabel";
    static constexpr int kColumns = 4;
    static constexpr int kRows = 5;
    /// The object name of the button of level `level` (from 1): "Level7".
    static std::string LevelButton(int level) { return "Level" + std::to_string(level); }
};

void BuildLevelSelect(platform::Scene& scene, GameServices& services);

}  // namespace volley
