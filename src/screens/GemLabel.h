#pragma once
// A label that shows the player's gem balance on a menu screen: set as the screen starts and again
// whenever the balance changes (a purchase, the gems of a video).

#include "platform/engine/Component.h"

namespace platform {
class UIText;
}

namespace volley {

struct GemChangeEvent;

class GemLabel : public platform::ComponentOf<GemLabel> {
public:
    /// Not owned.
    platform::UIText* text = nullptr;

protected:
    void Started() override;

private:
    void Refresh(const GemChangeEvent&);
    void Show();
};

}  // namespace volley
