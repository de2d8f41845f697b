#pragma once
// The small mark that says the game runs faster for the turn: "x2" or "x3" while the owner of the
// game speed has sped a dragging turn up or the fast control is on, hidden otherwise.

#include <string>

#include "platform/engine/Component.h"

namespace platform {
class UIText;
}

namespace volley {

class GameSpeed;

class SpeedMark : public platform::ComponentOf<SpeedMark> {
public:
    /// Not owned: the speed's owner; authored.
    const GameSpeed* gameSpeed = nullptr;
    /// The mark's label, on a child of this object; authored.
    platform::UIText* label = nullptr;

    /// The mark for a factor: "x2", "x3", "x2.5".
    static std::string MarkFor(float factor);

protected:
    void Frame() override;
};

}  // namespace volley
