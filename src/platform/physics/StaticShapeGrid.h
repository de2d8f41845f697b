#pragma once
// Private to the physics sources: the static and kinematic shapes that balls can meet, filed in a
// uniform grid over their bounds, so that a ball looks only at the few shapes near its path. The
// grid is rebuilt from the shapes when any of them changed (moved, came or went) since the last
// build; the field's few dozen shapes make that cheap next to a step of many balls.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/physics/RoundedBox.h"

namespace platform {

class Collider;

/// One shape as the ball solver sees it.
struct SolverShape {
    RoundedBox box;
    /// World bounds of the rounded box.
    Vec2d min;
    Vec2d max;
    Collider* collider = nullptr;
    std::uint16_t category = 0;
    std::uint16_t mask = 0;
    bool trigger = false;

    bool operator==(const SolverShape& o) const;
};

class StaticShapeGrid {
public:
    /// The world bounds of a shape, kept beside a neighbourhood's list so that its tests read one
    /// stream rather than each shape in turn.
    struct Bounds {
        Vec2d min;
        Vec2d max;
    };

    /// Takes this step's shapes; the cells are rebuilt only when they differ from the last ones.
    void Update(std::vector<SolverShape>& shapes);
    const std::vector<SolverShape>& Shapes() const { return shapes_; }

    /// Appends to `out` (emptied first) the index of every shape whose bounds overlap the box
    /// `min`-`max`, each once, in the order of the shapes.
    void Query(Vec2d min, Vec2d max, std::vector<std::uint32_t>& out);

    /// What the grid knows of the cell that a place falls in (the nearest cell, outside the grid).
    struct Neighbourhood {
        /// A lower bound on the distance, along the axis where it is furthest, from any place in
        /// the cell to the bounds of every shape: a ball whose step and radius fit within it meets
        /// nothing. Within a cell of a shape it is measured; further out it is the empty cells in
        /// between, so that in open field even a fast ball flies on one look-up.
        double room;
        /// Every shape whose bounds reach into the cell or the eight around it, in the order of
        /// the shapes: all that a box within one cell of the cell can overlap.
        const std::uint32_t* begin;
        const std::uint32_t* end;
        /// The bounds of the shapes from `begin` to `end`, in the same order.
        const Bounds* bounds;
        /// The low corner of the cell.
        Vec2d low;
        /// The box within the cells around the cell, less a sliver for the rounding of the cell a
        /// place falls in (see Covers): worked out once, for the sort and every leg of a sweep.
        Vec2d coverLow;
        Vec2d coverHigh;
    };
    /// The cell that a place falls in (the nearest cell, outside the grid).
    struct Cell {
        std::size_t index;
        int x;
        int y;
    };
    Cell CellAt(Vec2d point) const {
        // A place outside the grid is no nearer to the shapes (all inside it) along either axis
        // than its nearest place on the grid, which lies in the clamped cell.
        const int x = CellX(point.x);
        const int y = CellY(point.y);
        return {static_cast<std::size_t>(y * columns_ + x), x, y};
    }
    /// The room of `cell` (see Neighbourhood): one look-up answers most balls' steps in open field.
    double RoomOf(const Cell& cell) const { return room_[cell.index]; }
    /// The neighbourhood of `cell`: near a shape, the few shapes to test.
    Neighbourhood Around(const Cell& cell) const {
        const std::size_t c = cell.index;
        const AxisSpan& across = columnSpans_[static_cast<std::size_t>(cell.x)];
        const AxisSpan& up = rowSpans_[static_cast<std::size_t>(cell.y)];
        return {room_[c],
                nearShapes_.data() + nearStart_[c],
                nearShapes_.data() + nearStart_[c + 1],
                nearBounds_.data() + nearStart_[c],
                {across.low, up.low},
                {across.coverLow, up.coverLow},
                {across.coverHigh, up.coverHigh}};
    }
    Neighbourhood Around(Vec2d point) const { return Around(CellAt(point)); }
    /// Whether the box `min`-`max` lies within the cells around the cell of `near` (less a sliver
    /// for the rounding of the cell a place falls in), so that QueryNear answers it.
    static bool Covers(const Neighbourhood& near, Vec2d min, Vec2d max) {
        return (min.x > near.coverLow.x) & (min.y > near.coverLow.y) & (max.x < near.coverHigh.x) &
               (max.y < near.coverHigh.y);
    }
    /// As Query, for a box that the neighbourhood `near` covers (see Covers), from its list alone.
    void QueryNear(const Neighbourhood& near, Vec2d min, Vec2d max, std::vector<std::uint32_t>& out) const;
    /// The longest neighbourhood that ReachedNear answers whole.
    static constexpr std::ptrdiff_t kMostMasked = 64;
    /// Which of the shapes of `near` the box `min`-`max` overlaps: bit i for the neighbourhood's
    /// i-th shape, for its first kMostMasked shapes.
    std::uint64_t ReachedNear(const Neighbourhood& near, Vec2d min, Vec2d max) const {
        std::uint64_t reached = 0;
        const std::ptrdiff_t count = std::min(near.end - near.begin, kMostMasked);
        for (std::ptrdiff_t i = 0; i < count; ++i)
            reached |= static_cast<std::uint64_t>(Overlaps(near.bounds[i], min, max)) << i;
        return reached;
    }
    /// The list QueryNear gives for the box whose ReachedNear is `reached` (a neighbourhood of at
    /// most kMostMasked shapes): the shapes of the set bits, in the order of the shapes.
    static void Unmask(const Neighbourhood& near, std::uint64_t reached, std::vector<std::uint32_t>& out) {
        out.clear();
        for (; reached != 0; reached &= reached - 1) out.push_back(near.begin[std::countr_zero(reached)]);
    }
    /// Whether the bounds of `s` overlap the box `min`-`max` (touching counts).
    static bool Overlaps(const SolverShape& s, Vec2d min, Vec2d max) {
        return Overlaps(Bounds{s.min, s.max}, min, max);
    }
    static bool Overlaps(const Bounds& s, Vec2d min, Vec2d max) {
        // All four at once: a branch per side would be foreseen no better than the answer.
        return (s.max.x >= min.x) & (s.max.y >= min.y) & (s.min.x <= max.x) & (s.min.y <= max.y);
    }

    /// The side of a cell (the grid's unit), for tests.
    double CellSize() const { return cell_; }
    /// Times the cells were rebuilt, for tests of the moving field.
    long long Builds() const { return builds_; }

private:
    /// Where a column (or row) of cells lies along its axis: its low side, and the low and high
    /// sides of the three around it less a sliver (see Neighbourhood). The same for every cell of
    /// the column, so worked out once a build rather than for every ball in every step.
    struct AxisSpan {
        double low;
        double coverLow;
        double coverHigh;
    };
    /// The spans of `count` columns (or rows) of cells of side `cell` from `origin`.
    static std::vector<AxisSpan> Spans(double origin, double cell, int count);

    void Build();
    /// Files every shape in the cells its bounds overlap.
    void FileShapes();
    /// Lists for every cell the shapes filed in it and in the eight cells around it, and measures
    /// the cell's room.
    void ListNearShapes();
    /// The room of cell (x, y), whose neighbourhood holds the shapes `near`, at most one cell.
    double RoomOf(int x, int y, const std::vector<std::uint32_t>& near) const;
    /// For every cell, how many steps (across or diagonally) the nearest cell with a shape in it
    /// is away.
    std::vector<int> StepsToShapes() const;
    // Clamped before the cast, so that truncation is the floor and no place overflows an int.
    int CellX(double x) const {
        return static_cast<int>(std::min(std::max((x - origin_.x) * inverseCell_, 0.0), columns_ - 1.0));
    }
    int CellY(double y) const {
        return static_cast<int>(std::min(std::max((y - origin_.y) * inverseCell_, 0.0), rows_ - 1.0));
    }

    std::vector<SolverShape> shapes_;
    Vec2d origin_;
    // An empty grid (before the first build, or without shapes) is one cell with no shapes and
    // endless room, so that a look-up needs no test for it.
    double cell_ = 1.0;
    double inverseCell_ = 1.0;
    int columns_ = 1;
    int rows_ = 1;
    // Cell c holds shapes cellShapes_[cellStart_[c] .. cellStart_[c + 1]).
    std::vector<std::uint32_t> cellStart_{0, 0};
    std::vector<std::uint32_t> cellShapes_;
    // The shapes of cell c and its neighbours, in the order of the shapes: nearShapes_[nearStart_[c]
    // .. nearStart_[c + 1]).
    std::vector<std::uint32_t> nearStart_{0, 0};
    std::vector<std::uint32_t> nearShapes_;
    // The bounds of the shapes of nearShapes_, by the same index.
    std::vector<Bounds> nearBounds_;
    // Per cell, a lower bound on the distance from the cell to the bounds of a shape (along the
    // axis where it is furthest); see Neighbourhood::room.
    std::vector<double> room_{std::numeric_limits<double>::infinity()};
    // By column and by row, for the grid's one cell before a build.
    std::vector<AxisSpan> columnSpans_ = Spans(0.0, 1.0, 1);
    std::vector<AxisSpan> rowSpans_ = Spans(0.0, 1.0, 1);
    // A shape is reported once per walk over cells: its stamp is the walk's number.
    std::vector<std::uint32_t> stamps_;
    std::uint32_t query_ = 0;
    long long builds_ = 0;
};

}  // namespace platform
