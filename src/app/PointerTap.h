#pragma once
// How the bot presses a control: the pointer goes down on the middle of the control's rectangle in
// one frame and up in the next, as a finger's tap, and only when a press there reaches that
// control (nothing covers it).

#include <optional>

#include "platform/engine/Vec2.h"

namespace platform {
class Engine;
class UIButton;
}  // namespace platform

namespace volley {

class PointerTap {
public:
    /// Presses the middle of `button` now; false (and no press) when it is null, greyed out or
    /// covered at that point.
    bool Press(platform::Engine& engine, platform::UIButton* button);
    /// Lifts the pointer of the press made the frame before; false when there was none.
    bool Release(platform::Engine& engine);

private:
    std::optional<platform::Vec2> pressedAt_;
};

}  // namespace volley
