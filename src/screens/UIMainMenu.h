#pragma once
// The main menu, the hub of the app: each time it opens it gives a gem to a player who has none,
// sets the music from the sound setting and asks for the banner; its buttons start an endless game
// or open the level select screen.

#include "platform/engine/Component.h"

namespace volley {

class GameMode;

class UIMainMenu : public platform::ComponentOf<UIMainMenu> {
public:
    static constexpr const char* gameSceneName = "MainGame";
    static constexpr const char* levelSelectSceneName = "LevelSelected";

    /// The run's shared mode asset; not owned.
    GameMode* gameMode = nullptr;

    /// The endless-game button: asks for the game scene, then sets the mode to endless (the load
    /// takes effect after this frame, so the game starts in that mode).
    void GotoMainGame();
    /// The daily button: asks for the game scene, then sets the mode to today's challenge.
    void GotoDaily();
    /// The level-select button: asks for the level select screen, then sets the mode to level.
    void GotoLevelSelect();

protected:
    /// Logs "add gem", tops a balance of 0 or less up to 1 (no event), mutes or unmutes the music
    /// from the sound setting and asks the ad manager for the banner.
    void Started() override;
};

}  // namespace volley
