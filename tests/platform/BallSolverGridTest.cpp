// The grid decides which shapes a ball looks at in a step, so a shape it leaves out is a shape the
// ball flies through: on seeded fields of boxes, at places inside, beside and far outside the grid,
// a query over the cells (boxes of any size) and a query of one cell's neighbourhood (boxes within
// a cell of it, a ball's step) find exactly the shapes whose bounds overlap the box, each once and
// in the order of the shapes. The clearance lets a ball fly without any query, so it must never
// promise more room than there is, and must not be so timid that balls in open field never fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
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

/// A seeded field of twelve boxes, and the grid built from it.
class BallSolverGrid : public testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        kept = Field(GetParam(), 12);
        std::vector<SolverShape> shapes = kept;
        grid.Update(shapes);
    }

    /// The field as the grid took it.
    std::vector<SolverShape> kept;
    StaticShapeGrid grid;
};

/// Every shape whose bounds overlap `min`-`max`, by looking at each one.
std::vector<std::uint32_t> Overlapping(const std::vector<SolverShape>& shapes, Vec2d min, Vec2d max) {
    std::vector<std::uint32_t> found;
    for (std::uint32_t i = 0; i < shapes.size(); ++i) {
        const SolverShape& s = shapes[i];
        if (s.max.x < min.x || s.max.y < min.y || s.min.x > max.x || s.min.y > max.y) continue;
        found.push_back(i);
    }
    return found;
}

TEST_P(BallSolverGrid, AQueryFindsExactlyTheShapesOverlappingTheBox) {
    std::mt19937 random(GetParam() + 100);
    // Far beyond the shapes' bounds too, where the grid's cells are clamped.
    std::uniform_real_distribution<double> x(-9.0, 9.0);
    std::uniform_real_distribution<double> y(-12.0, 12.0);
    // From a ball's step at the game's speeds up to boxes spanning many cells.
    const double sizes[] = {0.0, 0.05, 0.3, 0.56, 1.5, 6.0};
    std::uniform_int_distribution<int> size(0, 5);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    std::vector<std::uint32_t> found;
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec2d min{x(random), y(random)};
        const double side = sizes[size(random)];
        const Vec2d max = min + Vec2d{side * share(random), side * share(random)};
        grid.Query(min, max, found);
        ASSERT_EQ(found, Overlapping(kept, min, max))
            << "box " << min.x << ", " << min.y << " to " << max.x << ", " << max.y;
        if (!found.empty()) ++hits;
    }
    // The places are not so far out that the boxes never meet a shape.
    EXPECT_GT(hits, 20000 / 50);
}

TEST_P(BallSolverGrid, ANeighbourhoodFindsExactlyTheShapesOverlappingABoxItCovers) {
    std::mt19937 random(GetParam() + 200);
    // Around the shapes, and beyond their bounds by more than a cell.
    std::uniform_real_distribution<double> x(-5.0, 5.0);
    std::uniform_real_distribution<double> y(-6.0, 6.0);
    // A ball's step: its circle (radius 0.1) where it starts and where it ends, up to 0.4 away
    // along each axis (about a cell here: some such boxes are not covered).
    std::uniform_real_distribution<double> move(-0.4, 0.4);
    const Vec2d radius{0.1, 0.1};
    std::vector<std::uint32_t> found;
    int covered = 0;
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec2d p{x(random), y(random)};
        const Vec2d end = p + Vec2d{move(random), move(random)};
        const Vec2d min = Vec2d{std::min(p.x, end.x), std::min(p.y, end.y)} - radius;
        const Vec2d max = Vec2d{std::max(p.x, end.x), std::max(p.y, end.y)} + radius;
        const StaticShapeGrid::Neighbourhood near = grid.Around(p);
        if (!grid.Covers(near, min, max)) continue;
        ++covered;
        grid.QueryNear(near, min, max, found);
        ASSERT_EQ(found, Overlapping(kept, min, max)) << "around " << p.x << ", " << p.y;
        if (!found.empty()) ++hits;
    }
    // Most such boxes are covered (not those around places outside the grid), and enough of them
    // meet a shape to tell.
    EXPECT_GT(covered, 20000 / 8);
    EXPECT_GT(hits, 20000 / 40);
}

/// A box that touches a shape's bounds only at their edge still finds it.
TEST_P(BallSolverGrid, ABoxTouchingAShapesBoundsFindsIt) {
    std::vector<std::uint32_t> found;
    for (std::uint32_t i = 0; i < kept.size(); ++i) {
        const SolverShape& s = kept[i];
        const Vec2d side{0.2, 0.2};
        // Beyond the top right corner, and below the bottom left one.
        const std::pair<Vec2d, Vec2d> boxes[] = {{s.max, s.max + side}, {s.min - side, s.min}};
        for (const auto& [min, max] : boxes) {
            grid.Query(min, max, found);
            EXPECT_NE(std::find(found.begin(), found.end(), i), found.end()) << "shape " << i;
        }
    }
}

TEST_P(BallSolverGrid, ClearanceNeverExceedsTheRoomToTheNearestShape) {
    std::mt19937 random(GetParam() + 100);
    // Far beyond the shapes' bounds too, where the grid's cells are clamped.
    std::uniform_real_distribution<double> x(-9.0, 9.0);
    std::uniform_real_distribution<double> y(-12.0, 12.0);
    // The grid spans the shapes' bounds.
    Vec2d low = kept.front().min;
    Vec2d high = kept.front().max;
    for (const SolverShape& s : kept) {
        low = {std::min(low.x, s.min.x), std::min(low.y, s.min.y)};
        high = {std::max(high.x, s.max.x), std::max(high.y, s.max.y)};
    }
    int roomy = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec2d p{x(random), y(random)};
        double room = std::numeric_limits<double>::infinity();
        for (const SolverShape& s : kept) room = std::min(room, AxisGap(p, s));
        const double clearance = grid.RoomOf(grid.CellAt(p));
        ASSERT_EQ(clearance, grid.Around(p).room);
        ASSERT_LE(clearance, room) << "at " << p.x << ", " << p.y;
        if (clearance > 0.0) ++roomy;
        // Inside the grid, far from every shape, the clearance falls short of the room by less
        // than the two cells that it cannot see into.
        const bool inside = p.x > low.x && p.y > low.y && p.x < high.x && p.y < high.y;
        if (inside) {
            ASSERT_GT(clearance, room - 2.0 * grid.CellSize()) << "at " << p.x << ", " << p.y;
        }
    }
    EXPECT_GT(roomy, 20000 / 4);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BallSolverGrid, testing::Values(1u, 2u, 3u, 4u));

TEST(BallSolverGrid, AnEmptyGridFindsNothingAndLeavesRoomEverywhere) {
    std::vector<SolverShape> none;
    StaticShapeGrid grid;
    grid.Update(none);
    std::vector<std::uint32_t> found{7};
    grid.Query({-1.0, -1.0}, {1.0, 1.0}, found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(grid.Around(Vec2d{0.0, 0.0}).room, std::numeric_limits<double>::infinity());
}

}  // namespace
