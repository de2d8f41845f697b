#pragma once
// One change of the primary pointer, as it happened within a frame.

#include "platform/engine/Vec2.h"

namespace platform {

enum class PointerEventKind { Down, Up };

/// A press or release of the primary pointer, in screen pixels (origin bottom-left, y up).
struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Down;
    Vec2 position;
};

}  // namespace platform
