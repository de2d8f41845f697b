#pragma once
// One raw input event as a backend, a test or a bot fed it to Input between two frames.

#include "platform/engine/Vec2.h"
#include "platform/input/Key.h"

namespace platform {

struct FedInput {
    /// A pointer went down, moved or went up; a key was released.
    enum class Kind { Down, Move, Up, KeyUp };
    Kind kind = Kind::Move;
    /// Screen pixels (origin bottom-left, y up); unused for a key.
    Vec2 position;
    /// Tells fingers apart (the mouse is 0); unused for a key.
    int pointerId = 0;
    /// The key released; unused for a pointer.
    Key key = Key::S;
};

}  // namespace platform
