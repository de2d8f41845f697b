/*
 * Gathers the fixtures near a box through the library's broad phase, and tells from two fixtures'
 * filters whether they may meet.
 */
#include "platform/physics/ShapeQuery.h"

#include <box2d/box2d.h>

namespace platform {
namespace {

class Collector final : public b2QueryCallback {
public:
    explicit Collector(std::vector<b2Fixture*>& found) : found_(found) {}
    bool ReportFixture(b2Fixture* fixture) override {
        found_.push_back(fixture);
        // True keeps the query going; false would end it at this fixture.
        return true;
    }

private:
    std::vector<b2Fixture*>& found_;
};

}  // namespace

void CollectShapes(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& found) {
    found.clear();
    Collector collector(found);
    world.QueryAABB(&collector, box);
}

bool LayersMeet(const b2Fixture& a, const b2Fixture& b) {
    const b2Filter& fa = a.GetFilterData();
    const b2Filter& fb = b.GetFilterData();
    // Both directions must agree: category 1, mask 2 against category 2, mask 2 fails the second
    // test.
    return (fa.maskBits & fb.categoryBits) != 0 && (fa.categoryBits & fb.maskBits) != 0;
}

}  // namespace platform
