#pragma once
// The main menu's quit question, asked when the player goes back from the menu (Esc): "Quit
// Volley?" on a panel over a dim of the menu, with Quit, which ends the app after the frame, and
// Stay, which closes the question.

#include <string>

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace volley {

struct QuitPopupNames {
    static constexpr const char* kPopup = "QuitPopup";
    static constexpr const char* kQuitButton = "QuitButton";
    static constexpr const char* kStayButton = "StayButton";
    static constexpr const char* kQuestion = "Quit Volley?";
};

/// Builds the popup, closed, on its own canvas drawn over everything with `sortOrder`; open it by
/// activating the returned root. It eases in as it opens.
platform::SceneObject& BuildQuitPopup(platform::Scene& scene, int sortOrder);

}  // namespace volley
