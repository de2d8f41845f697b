#pragma once
// The keyboard's way to pause the game scene: Esc and P open the pause panel and close it again,
// as its pause and resume buttons do, and the panel opens by itself when the window loses focus
// during play (the player has gone elsewhere; the game is saved as always on a focus loss). The
// pause and resume buttons go through here too, so every way in and out of the pause is the same.

#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
}

namespace volley {

class UIManager;

class PauseKeys : public platform::ComponentOf<PauseKeys> {
public:
    /// Not owned. The HUD whose speed and banner the pause changes.
    UIManager* hud = nullptr;
    /// Not owned. The pause panel's root (active while it is open).
    platform::SceneObject* pausePanel = nullptr;
    /// Not owned. Panels and popups in front of the game (game over, level finished, a notice):
    /// while one of them is open the keys and a focus loss leave the pause alone.
    std::vector<platform::SceneObject*> inFront;

    /// Opens the pause panel and stops game time.
    void Open();
    /// Closes it and lets game time run again.
    void Close();
    bool IsOpen() const;

protected:
    void Frame() override;
    void FocusChanged(bool hasFocus) override;

private:
    /// Something else has the player's attention: a panel in front, or a full-screen advert.
    bool Blocked() const;

    // The panel opens at the next frame rather than inside the focus change: the app's own shutdown
    // also passes through a focus loss, and a quitting game needs no panel.
    bool focusLost_ = false;
};

}  // namespace volley
