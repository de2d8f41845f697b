#pragma once
// The line above the dead line: anything that reaches it warns that the end is near.

#include "platform/engine/Component.h"

namespace volley {

class LastLine : public platform::ComponentOf<LastLine> {
protected:
    void TriggerEntered(platform::Collider& other) override;
};

}  // namespace volley
