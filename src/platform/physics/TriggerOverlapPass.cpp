#include "platform/physics/TriggerOverlapPass.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactBuffer.h"
#include "platform/physics/ShapeQuery.h"

namespace platform {

void TriggerOverlapPass::Run(const b2World& world, const std::vector<b2Fixture*>& triggers,
                             ContactBuffer& out) {
    current_.clear();
    for (const b2Fixture* trigger : triggers) {
        if (trigger->GetBody()->GetType() == b2_dynamicBody) continue;
        CollectShapes(world, trigger->GetAABB(0), found_);
        for (const b2Fixture* other : found_) Check(*trigger, *other, out);
    }
    // Pairs not seen in this pass have ended; seen again later, they begin again.
    std::swap(previous_, current_);
}

void TriggerOverlapPass::Check(const b2Fixture& trigger, const b2Fixture& other, ContactBuffer& out) {
    const b2Body& bodyA = *trigger.GetBody();
    const b2Body& bodyB = *other.GetBody();
    // Pairs with a dynamic body are the world's own business.
    if (&bodyA == &bodyB || bodyB.GetType() == b2_dynamicBody) return;
    if (!LayersMeet(trigger, other)) return;
    Collider& a = ColliderOf(trigger);
    Collider& b = ColliderOf(other);
    // Two colliders of one object without a PhysicsBody sit on bodies of their own.
    if (&a.Owner() == &b.Owner()) return;
    if (!b2TestOverlap(trigger.GetShape(), 0, other.GetShape(), 0, bodyA.GetTransform(),
                       bodyB.GetTransform())) {
        return;
    }
    const Pair pair{std::min(a.WorldSerial(), b.WorldSerial()), std::max(a.WorldSerial(), b.WorldSerial())};
    // Two triggers find each other twice.
    auto place = std::lower_bound(current_.begin(), current_.end(), pair);
    if (place != current_.end() && *place == pair) return;
    current_.insert(place, pair);
    if (!std::binary_search(previous_.begin(), previous_.end(), pair)) out.AddTrigger(a, b);
}

}  // namespace platform
