/*
 * Opens and closes the pause panel together with the game's time scale, for the keys, a focus loss
 * and the buttons alike. FocusChanged only sets a flag, which the next Frame consumes.
 */
#include "screens/PauseKeys.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "screens/UIManager.h"

namespace volley {

void PauseKeys::Open() {
    if (!pausePanel || !hud) return;
    pausePanel->SetActive(true);
    hud->SetTimeScale(0.0f);
    hud->EnablePausePanel();
}

void PauseKeys::Close() {
    if (!pausePanel || !hud) return;
    hud->SetTimeScale(1.0f);
    pausePanel->SetActive(false);
}

bool PauseKeys::IsOpen() const {
    return pausePanel && pausePanel->IsActiveInScene();
}

bool PauseKeys::Blocked() const {
    for (const platform::SceneObject* panel : inFront) {
        if (panel && panel->IsActiveInScene()) return true;
    }
    const platform::Input* input = GetEngine().Get<platform::Input>();
    return input && input->PointerWithheld();
}

void PauseKeys::FocusChanged(bool hasFocus) {
    if (!hasFocus) focusLost_ = true;
}

void PauseKeys::Frame() {
    const bool focusLost = focusLost_;
    // Cleared before the Blocked check, so a focus loss behind a panel in front is dropped and
    // does not open the pause once that panel closes.
    focusLost_ = false;
    if (Blocked()) return;
    if (focusLost && !IsOpen()) {
        Open();
        // Without this return, a key released in the same frame would close the panel just opened.
        return;
    }
    const platform::Input* input = GetEngine().Get<platform::Input>();
    if (!input || !(input->KeyReleased(platform::Key::Escape) || input->KeyReleased(platform::Key::P)))
        return;
    if (IsOpen()) {
        Close();
    } else {
        Open();
    }
}

}  // namespace volley
