#pragma once
// A solid contact that began during the last physics step, as one of its two colliders sees it.
// It is handed to the contact-began step of the components on that collider's object.

#include "platform/engine/Vec2.h"

namespace platform {

class Collider;

struct Contact {
    /// The collider on the receiving component's object.
    Collider& collider;
    /// The collider it touched.
    Collider& other;
    /// A world point where the two touched when the contact began.
    Vec2 point;
    /// Unit normal in world space, pointing from `collider` towards `other`.
    Vec2 normal;
};

}  // namespace platform
