#pragma once
// Private to the physics sources: the static and kinematic shapes that balls can meet, filed in a
// uniform grid over their bounds, so that a ball looks only at the few shapes near its path. The
// grid is rebuilt from the shapes when any of them changed (moved, came or went) since the last
// build; the field's few dozen shapes make that cheap next to a step of many balls.

#include <cstdint>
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
    /// Takes this step's shapes; the cells are rebuilt only when they differ from the last ones.
    void Update(std::vector<SolverShape>& shapes);
    const std::vector<SolverShape>& Shapes() const { return shapes_; }

    /// Appends to `out` (emptied first) the index of every shape whose bounds overlap the box
    /// `min`-`max`, each once.
    void Query(Vec2d min, Vec2d max, std::vector<std::uint32_t>& out);

    /// A lower bound on the distance, along either axis, from `point` to the bounds of every shape:
    /// a ball whose path and radius fit within it meets nothing, without a query.
    double Clearance(Vec2d point) const;

    /// Times the cells were rebuilt, for tests of the moving field.
    long long Builds() const { return builds_; }

private:
    void Build();
    /// Counts the free rings around every cell from the filed shapes.
    void MeasureFreeRings();
    int CellX(double x) const;
    int CellY(double y) const;

    std::vector<SolverShape> shapes_;
    Vec2d origin_;
    double inverseCell_ = 1.0;
    int columns_ = 0;
    int rows_ = 0;
    // Cell c holds shapes cellShapes_[cellStart_[c] .. cellStart_[c + 1]).
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellShapes_;
    // Per cell, how many rings of cells around it are free of shapes (0 for a cell with one).
    std::vector<std::uint16_t> freeRings_;
    double cell_ = 1.0;
    // A shape is reported once per query: its stamp is the query's number.
    std::vector<std::uint32_t> stamps_;
    std::uint32_t query_ = 0;
    long long builds_ = 0;
};

}  // namespace platform
