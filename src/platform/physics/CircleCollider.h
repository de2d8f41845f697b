#pragma once
// A circle collider: a ball, a round pickup.

#include "platform/physics/Collider.h"

namespace platform {

class CircleCollider : public ComponentOf<CircleCollider, Collider> {
public:
    /// `radius` in object space; the object's larger scale factor scales it.
    explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape LocalShape() const override;

private:
    float radius_;
};

}  // namespace platform
