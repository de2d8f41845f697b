#pragma once
// An extra-ball pickup: a trigger that a ball passes through; it adds balls for the next volley and
// leaves the field.

#include <cstdint>

#include "platform/engine/Component.h"

namespace volley {

class ExtraBall : public platform::ComponentOf<ExtraBall> {
public:
    static constexpr const char* collectSound = "ting";
    /// Column in its line, set by the spawner.
    std::int32_t positionInLine = 0;

protected:
    void TriggerEntered(platform::Collider& other) override;
};

}  // namespace volley
