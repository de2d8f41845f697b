#pragma once
// A box collider along its object's axes: a block, a wall, the bottom collector.

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    /// `size` (width, height) in object space; the object's scale scales it.
    explicit BoxCollider(Vec2 size = {1.0f, 1.0f}) : size_(size) {}

    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    ColliderShape LocalShape() const override;

private:
    Vec2 size_;
};

}  // namespace platform
