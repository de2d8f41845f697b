#pragma once
// The main menu as the scene authors it: the banner's room and a top bar with the sound button and
// the gem counter, the game's title and best score, and the three ways on (endless game, level
// select, shop). The shop opens as a panel over the menu.

namespace platform {
class Scene;
}

namespace volley {

struct GameServices;

/// The names of the main menu's objects, for tests and the bot; each is checked as the scene is
/// built (MissingPartError, ScreenParts.h).
struct MainMenuNames {
    static constexpr const char* kSceneName = "MainMenu";
    static constexpr const char* kEndlessButton = "EndlessButton";
    static constexpr const char* kDailyButton = "DailyButton";
    /// The endless button's second line when a saved game will continue.
    static constexpr const char* kContinueLine = "ContinueLine";
    static constexpr const char* kLevelsButton = "LevelsButton";
    static constexpr const char* kShopButton = "ShopButton";
    static constexpr const char* kSoundButton = "SoundButton";
    static constexpr const char* kGemButton = "GemButton";
    static constexpr const char* kBestText = "BestScore";
};

void BuildMainMenu(platform::Scene& scene, GameServices& services);

}  // namespace volley
