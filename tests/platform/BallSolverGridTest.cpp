// The grid's clearance lets a ball fly without looking at any shape, so it must never promise more
// room than there is: on seeded fields of boxes, at places inside, beside and far outside the grid,
// it stays at or below the distance (along the nearer axis) to the nearest shape's bounds, and it
// is not so timid that the balls far from every shape never get the short cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/physics/StaticShapeGrid.h"

namespace {

using platform::SolverShape;
using platform::StaticShapeGrid;
using platform::Vec2d;

/// How far `p` is from the bounds of `s` along the axis where it is furthest (0 inside them): no
/// shape lies nearer than this along both axes at once.
double AxisGap(Vec2d p, const SolverShape& s) {
    const double dx = std::max({s.min.x - p.x, p.x - s.max.x, 0.0});
    const double dy = std::max({s.min.y - p.y, p.y - s.max.y, 0.0});
    return std::max(dx, dy);
}

/// A field of `count` axis-aligned boxes of the game's block sizes, at seeded places.
std::vector<SolverShape> Field(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(-2.8, 2.8);
    std::uniform_real_distribution<double> y(-4.0, 4.0);
    std::uniform_real_distribution<double> half(0.05, 0.4);
    std::vector<SolverShape> shapes;
    for (int i = 0; i < count; ++i) {
        SolverShape s;
        s.box.center = {x(random), y(random)};
        s.box.half = {half(random), half(random)};
        s.min = {s.box.center.x - s.box.half.x, s.box.center.y - s.box.half.y};
        s.max = {s.box.center.x + s.box.half.x, s.box.center.y + s.box.half.y};
        shapes.push_back(s);
    }
    return shapes;
}

class BallSolverGrid : public testing::TestWithParam<unsigned> {};

TEST_P(BallSolverGrid, ClearanceNeverExceedsTheRoomToTheNearestShape) {
    std::vector<SolverShape> shapes = Field(GetParam(), 12);
    const std::vector<SolverShape> kept = shapes;
    StaticShapeGrid grid;
    grid.Update(shapes);
    std::mt19937 random(GetParam() + 100);
    // Far beyond the shapes' bounds too, where the grid's cells are clamped.
    std::uniform_real_distribution<double> x(-9.0, 9.0);
    std::uniform_real_distribution<double> y(-12.0, 12.0);
    int roomy = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec2d p{x(random), y(random)};
        double room = std::numeric_limits<double>::infinity();
        for (const SolverShape& s : kept) room = std::min(room, AxisGap(p, s));
        const double clearance = grid.Clearance(p);
        ASSERT_LE(clearance, room) << "at " << p.x << ", " << p.y;
        if (clearance > 0.0) ++roomy;
    }
    EXPECT_GT(roomy, 20000 / 4);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BallSolverGrid, testing::Values(1u, 2u, 3u, 4u));

TEST(BallSolverGrid, AnEmptyGridLeavesRoomEverywhere) {
    std::vector<SolverShape> none;
    StaticShapeGrid grid;
    grid.Update(none);
    EXPECT_EQ(grid.Clearance({0.0, 0.0}), std::numeric_limits<double>::infinity());
}

}  // namespace
