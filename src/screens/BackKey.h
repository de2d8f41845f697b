#pragma once
// Esc (and a phone's back button) on a menu screen: it closes the popup or panel open on top, and
// with none open takes the screen's own way back (the level select to the main menu, the main menu
// to its quit question).

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
}

namespace volley {

class BackKey : public platform::ComponentOf<BackKey> {
public:
    /// A popup or panel that Esc closes while it is open; `close` does what its own close control
    /// does (empty: it is hidden).
    struct Layer {
        platform::SceneObject* object = nullptr;
        std::function<void()> close;
    };

    /// Topmost first: the first open one is the one closed. Objects not owned.
    std::vector<Layer> layers;
    /// The screen's way back when no layer is open.
    std::function<void()> back;

protected:
    void Frame() override;
};

}  // namespace volley
