#include "platform/physics/StaticShapeGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Cells along the longer side of the shapes' bounds: a cell about the size of a ball's move in a
// step on the game's field, so that a ball's path covers a handful of cells.
constexpr int kCellsAlongLongSide = 24;

bool SameBox(const RoundedBox& a, const RoundedBox& b) {
    return a.center.x == b.center.x && a.center.y == b.center.y && a.axis.x == b.axis.x &&
           a.axis.y == b.axis.y && a.half.x == b.half.x && a.half.y == b.half.y && a.radius == b.radius;
}

}  // namespace

bool SolverShape::operator==(const SolverShape& o) const {
    return SameBox(box, o.box) && collider == o.collider && category == o.category && mask == o.mask &&
           trigger == o.trigger;
}

void StaticShapeGrid::Update(std::vector<SolverShape>& shapes) {
    if (shapes == shapes_ && builds_ > 0) return;
    shapes_.swap(shapes);
    Build();
}

// Clamped before the cast, so that truncation is the floor and no place overflows an int.
int StaticShapeGrid::CellX(double x) const {
    return static_cast<int>(std::clamp((x - origin_.x) * inverseCell_, 0.0, columns_ - 1.0));
}

int StaticShapeGrid::CellY(double y) const {
    return static_cast<int>(std::clamp((y - origin_.y) * inverseCell_, 0.0, rows_ - 1.0));
}

void StaticShapeGrid::Build() {
    ++builds_;
    stamps_.assign(shapes_.size(), query_);
    if (shapes_.empty()) {
        columns_ = rows_ = 0;
        freeRings_.clear();
        return;
    }
    Vec2d low = shapes_.front().min;
    Vec2d high = shapes_.front().max;
    for (const SolverShape& s : shapes_) {
        low = {std::min(low.x, s.min.x), std::min(low.y, s.min.y)};
        high = {std::max(high.x, s.max.x), std::max(high.y, s.max.y)};
    }
    const double longSide = std::max({high.x - low.x, high.y - low.y, 1e-6});
    const double cell = longSide / kCellsAlongLongSide;
    origin_ = low;
    cell_ = cell;
    inverseCell_ = 1.0 / cell;
    columns_ = std::max(1, static_cast<int>(std::ceil((high.x - low.x) * inverseCell_)));
    rows_ = std::max(1, static_cast<int>(std::ceil((high.y - low.y) * inverseCell_)));

    // Two passes: count each cell's shapes, then file them.
    cellStart_.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
    auto forCells = [&](const SolverShape& s, auto visit) {
        const int x0 = CellX(s.min.x);
        const int x1 = CellX(s.max.x);
        const int y1 = CellY(s.max.y);
        for (int y = CellY(s.min.y); y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) visit(static_cast<size_t>(y * columns_ + x));
        }
    };
    for (const SolverShape& s : shapes_) forCells(s, [&](size_t c) { ++cellStart_[c + 1]; });
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellShapes_.resize(cellStart_.back());
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::uint32_t i = 0; i < shapes_.size(); ++i) {
        forCells(shapes_[i], [&](size_t c) { cellShapes_[fill[c]++] = i; });
    }
    MeasureFreeRings();
}

// A chessboard distance transform in two passes: each cell takes the least count of a neighbour
// already visited, plus one.
void StaticShapeGrid::MeasureFreeRings() {
    const int w = columns_;
    const int h = rows_;
    const std::uint16_t far = static_cast<std::uint16_t>(std::min(w + h, 60000));
    freeRings_.assign(static_cast<size_t>(w * h), far);
    auto at = [&](int x, int y) -> std::uint16_t& { return freeRings_[static_cast<size_t>(y * w + x)]; };
    for (int c = 0; c < w * h; ++c) {
        if (cellStart_[static_cast<size_t>(c) + 1] != cellStart_[static_cast<size_t>(c)])
            freeRings_[static_cast<size_t>(c)] = 0;
    }
    auto relax = [&](int x, int y, int dx, int dy) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
        at(x, y) = std::min<std::uint16_t>(at(x, y), static_cast<std::uint16_t>(at(nx, ny) + 1));
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            relax(x, y, -1, 0);
            relax(x, y, -1, -1);
            relax(x, y, 0, -1);
            relax(x, y, 1, -1);
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, 1, 0);
            relax(x, y, 1, 1);
            relax(x, y, 0, 1);
            relax(x, y, -1, 1);
        }
    }
}

// A point in a cell with k free rings around it is at least k - 1 cells from any filed shape along
// one axis. A point outside the grid is no nearer to the shapes (all inside the grid) than its
// nearest place on the grid, which is what the clamped cell gives.
double StaticShapeGrid::Clearance(Vec2d point) const {
    if (columns_ == 0) return std::numeric_limits<double>::infinity();
    const int rings = freeRings_[static_cast<size_t>(CellY(point.y) * columns_ + CellX(point.x))];
    return rings > 1 ? (rings - 1) * cell_ : 0.0;
}

void StaticShapeGrid::Query(Vec2d min, Vec2d max, std::vector<std::uint32_t>& out) {
    out.clear();
    if (columns_ == 0) return;
    const double right = origin_.x + columns_ / inverseCell_;
    const double top = origin_.y + rows_ / inverseCell_;
    if (max.x < origin_.x || max.y < origin_.y || min.x > right || min.y > top) return;
    if (++query_ == 0) {
        // The stamps wrapped: start them afresh.
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        query_ = 1;
    }
    const int x0 = CellX(min.x);
    const int x1 = CellX(max.x);
    const int y1 = CellY(max.y);
    for (int y = CellY(min.y); y <= y1; ++y) {
        const size_t row = static_cast<size_t>(y * columns_);
        for (int x = x0; x <= x1; ++x) {
            const size_t c = row + static_cast<size_t>(x);
            for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                const std::uint32_t i = cellShapes_[k];
                if (stamps_[i] == query_) continue;
                stamps_[i] = query_;
                const SolverShape& s = shapes_[i];
                if (s.max.x < min.x || s.max.y < min.y || s.min.x > max.x || s.min.y > max.y) continue;
                out.push_back(i);
            }
        }
    }
}

}  // namespace platform
