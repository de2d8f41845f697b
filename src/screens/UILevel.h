#pragma once
// The level select screen: one button per level, unlocked up to the highest level the player has
// reached and locked beyond, each with the stars stored for its level; an unlocked button starts
// its level. The layout hands over each level button as the parts the screen changes.

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace platform

namespace volley {

class GameMode;

class UILevel : public platform::ComponentOf<UILevel> {
public:
    static constexpr const char* gameSceneName = "MainGame";
    static constexpr const char* menuSceneName = "MainMenu";

    /// A level button as the layout made it; none of it is owned, a null part is skipped.
    struct LevelButton {
        platform::UIButton* control = nullptr;
        /// Its background.
        platform::UIImage* background = nullptr;
        /// The level's number.
        platform::UIText* label = nullptr;
        /// The star images in order, showing the unlit star as authored.
        std::vector<platform::UIImage*> stars;
    };

    /// The run's shared mode asset; not owned.
    GameMode* gameMode = nullptr;
    /// Pictures (names in the engine's PictureLibrary): an earned star, the background of an
    /// unlocked and of a locked button.
    std::string starOn;
    std::string levelUnlock;
    std::string levelLock;
    /// The colour of the number on a locked button.
    platform::Color levelTextLockColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// The level buttons in level order: button i plays level i + 1. Set by the layout.
    std::vector<LevelButton> listLevelObject;

    /// Builds every button's look and binding from the stored progress.
    void SetupLevelUI();
    /// Lights the stored stars of level `level` + 1 on `button`.
    void UpgradeStarButton(int level, const LevelButton& button);
    /// Plays the level of button `i` (level `i` + 1): logs "Play level " and the number, sets it as
    /// the selected and the stored current level, and asks for the game scene.
    void PlayLevel(int i);
    /// Back to the main menu.
    void Back();

protected:
    void Started() override;
};

}  // namespace volley
