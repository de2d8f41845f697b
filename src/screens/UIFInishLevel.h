#pragma once
// The finish-level popup of the game scene: shows the stars earned and the level's number, unlocks
// the next level when the finished one was the highest unlocked, and moves on to the next level.
// Authored inactive; the HUD activates it once the level is finished.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
class UIText;
}  // namespace platform

namespace volley {

class GameSpeed;

class UIFInishLevel : public platform::ComponentOf<UIFInishLevel> {
public:
    /// The scene that NextLevel loads.
    static constexpr const char* gameSceneName = "MainGame";

    /// The star images in order, each object carrying a UIImage that shows the unlit star as
    /// authored; not owned. At least three.
    std::vector<platform::SceneObject*> stars;
    /// Shows "Level N"; not owned, may be null.
    platform::UIText* levelText = nullptr;
    /// The picture (a name in the engine's PictureLibrary) of an earned star.
    std::string starOn;
    /// The picture of an unlit star; the authored images already show it, so nothing sets it.
    std::string starOff;
    /// Not owned. Asked for normal speed as the popup goes; null: the speed is left alone.
    GameSpeed* gameSpeed = nullptr;

    /// Whether the level design holds a level after the one played. The layout hides the
    /// next-level control when it does not.
    bool HasNextLevel() const;
    /// The next-level control: plays the next level (stored as the current level) by loading the
    /// game scene again. After the last authored level it does nothing but write the log line
    /// "no level after : " and the number.
    void NextLevel();

protected:
    /// Lights the stars earned now, shows the level number, logs "max level : " and the highest
    /// unlocked level, and unlocks the next level when this one was the highest.
    void Enabled() override;
    /// Normal game speed again (also when the scene is left with the popup open).
    void Disabled() override;

private:
    void LightStars(int earned);
};

}  // namespace volley
