#pragma once
// The level select screen: one button per level, unlocked up to the highest level the player has
// reached and locked beyond, each with the stars stored for its level; an unlocked button starts
// its level.
//
// The buttons are authored under `parentList`: its children are pages, each page's children are
// the level buttons, in level order. A level button carries an image (its background) and a
// button; its child 0 carries the number's label, its child 1 holds the three star images.

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
}

namespace volley {

class GameMode;

class UILevel : public platform::ComponentOf<UILevel> {
public:
    static constexpr const char* gameSceneName = "MainGame";
    static constexpr const char* menuSceneName = "MainMenu";

    /// The container of the pages of level buttons; not owned.
    platform::SceneObject* parentList = nullptr;
    /// The run's shared mode asset; not owned.
    GameMode* gameMode = nullptr;
    /// Pictures (names in the engine's PictureLibrary): an earned star, the background of an
    /// unlocked and of a locked button.
    std::string starOn;
    std::string levelUnlock;
    std::string levelLock;
    /// The colour of the number on a locked button.
    platform::Color levelTextLockColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// The level buttons in level order, gathered once before the first frame.
    std::vector<platform::SceneObject*> listLevelObject;

    /// Builds every button's look and binding from the stored progress.
    void SetupLevelUI();
    /// Lights the stored stars of level `level` + 1 on `button`.
    void UpgradeStarButton(int level, platform::SceneObject& button);
    /// Plays the level of button `i` (level `i` + 1): logs "Play level " and the number, sets it as
    /// the selected and the stored current level, and asks for the game scene.
    void PlayLevel(int i);
    /// Back to the main menu.
    void Back();

protected:
    void Started() override;
};

}  // namespace volley
