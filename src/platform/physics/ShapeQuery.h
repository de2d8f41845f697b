#pragma once
// Private to the physics sources: the broad-phase query for shapes in an area, and the layer test
// between two shapes.

#include <vector>

class b2Fixture;
class b2World;
struct b2AABB;

namespace platform {

/// Fills `found` (emptied first) with every shape whose bounds overlap `box`.
void CollectShapes(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& found);

/// True when the layers of the two shapes reach each other.
bool LayersMeet(const b2Fixture& a, const b2Fixture& b);

}  // namespace platform
