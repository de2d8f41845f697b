#include "platform/physics/StaticShapeGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Cells along the longer side of the shapes' bounds: a cell about the size of a ball's move in a
// step on the game's field, so that a ball's path covers a handful of cells.
constexpr int kCellsAlongLongSide = 24;
// Where most shapes are smaller than two such cells (a late game's field of blocks, where nearly
// every ball is near one) the cells are finer, so that a neighbourhood holds fewer of them, yet
// not so fine that a ball's step leaves a cell's neighbours. Measured: 32 cells cut the late game's
// physics by a twentieth, and would have cost the balls in a box of four walls a sixteenth more
// (that box keeps the coarse grid).
constexpr int kFineCellsAlongLongSide = 32;

/// The median of the longer sides of the shapes' bounds.
double TypicalSide(const std::vector<SolverShape>& shapes) {
    std::vector<double> sides;
    sides.reserve(shapes.size());
    for (const SolverShape& s : shapes) sides.push_back(std::max(s.max.x - s.min.x, s.max.y - s.min.y));
    const auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
    std::nth_element(sides.begin(), middle, sides.end());
    return *middle;
}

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

std::vector<StaticShapeGrid::AxisSpan> StaticShapeGrid::Spans(double origin, double cell, int count) {
    std::vector<AxisSpan> spans(static_cast<std::size_t>(count));
    const double sliver = 1e-9 * cell;
    for (int i = 0; i < count; ++i) {
        const double low = origin + i * cell;
        spans[static_cast<std::size_t>(i)] = {low, low - cell + sliver, low + 2.0 * cell - sliver};
    }
    return spans;
}

void StaticShapeGrid::Build() {
    const long long builds = ++builds_;
    stamps_.assign(shapes_.size(), query_);
    if (shapes_.empty()) {
        *this = StaticShapeGrid{};
        builds_ = builds;
        return;
    }
    Vec2d low = shapes_.front().min;
    Vec2d high = shapes_.front().max;
    for (const SolverShape& s : shapes_) {
        low = {std::min(low.x, s.min.x), std::min(low.y, s.min.y)};
        high = {std::max(high.x, s.max.x), std::max(high.y, s.max.y)};
    }
    const double longSide = std::max({high.x - low.x, high.y - low.y, 1e-6});
    origin_ = low;
    const bool smallShapes = TypicalSide(shapes_) < 2.0 * longSide / kCellsAlongLongSide;
    cell_ = longSide / (smallShapes ? kFineCellsAlongLongSide : kCellsAlongLongSide);
    inverseCell_ = 1.0 / cell_;
    columns_ = std::max(1, static_cast<int>(std::ceil((high.x - low.x) * inverseCell_)));
    rows_ = std::max(1, static_cast<int>(std::ceil((high.y - low.y) * inverseCell_)));
    columnSpans_ = Spans(origin_.x, cell_, columns_);
    rowSpans_ = Spans(origin_.y, cell_, rows_);
    FileShapes();
    ListNearShapes();
}

void StaticShapeGrid::FileShapes() {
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
}

double StaticShapeGrid::RoomOf(int x, int y, const std::vector<std::uint32_t>& near) const {
    const Vec2d low{origin_.x + x * cell_, origin_.y + y * cell_};
    const Vec2d high{low.x + cell_, low.y + cell_};
    double room = cell_;
    for (std::uint32_t i : near) {
        const SolverShape& s = shapes_[i];
        const double dx = std::max({s.min.x - high.x, low.x - s.max.x, 0.0});
        const double dy = std::max({s.min.y - high.y, low.y - s.max.y, 0.0});
        room = std::min(room, std::max(dx, dy));
    }
    return room;
}

void StaticShapeGrid::QueryNear(const Neighbourhood& near, Vec2d min, Vec2d max,
                                std::vector<std::uint32_t>& out) const {
    out.clear();
    const std::ptrdiff_t count = near.end - near.begin;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (!Overlaps(near.bounds[i], min, max)) continue;
        out.push_back(near.begin[i]);
    }
}

std::vector<int> StaticShapeGrid::StepsToShapes() const {
    // Two sweeps, forward and back, each taking from the neighbours it has already seen.
    const int far = columns_ + rows_;
    std::vector<int> steps(static_cast<size_t>(columns_ * rows_));
    for (size_t c = 0; c < steps.size(); ++c) steps[c] = cellStart_[c + 1] > cellStart_[c] ? 0 : far;
    auto relax = [&](int x, int y, int dy) {
        int& here = steps[static_cast<size_t>(y * columns_ + x)];
        const int ny = y + dy;
        for (int nx = x - 1; nx <= x + 1; ++nx) {
            if (nx < 0 || nx >= columns_ || ny < 0 || ny >= rows_) continue;
            here = std::min(here, steps[static_cast<size_t>(ny * columns_ + nx)] + 1);
        }
        // The neighbour seen before on the same row.
        const int before = dy < 0 ? x - 1 : x + 1;
        if (before >= 0 && before < columns_)
            here = std::min(here, steps[static_cast<size_t>(y * columns_ + before)] + 1);
    };
    for (int y = 0; y < rows_; ++y) {
        for (int x = 0; x < columns_; ++x) relax(x, y, -1);
    }
    for (int y = rows_ - 1; y >= 0; --y) {
        for (int x = columns_ - 1; x >= 0; --x) relax(x, y, +1);
    }
    return steps;
}

void StaticShapeGrid::ListNearShapes() {
    nearStart_.assign(1, 0);
    nearShapes_.clear();
    nearBounds_.clear();
    room_.clear();
    // A cell k steps from the nearest cell with a shape has k - 1 empty cells between it and any
    // shape, along one axis at least; the sliver covers a bound that rounding filed in the cell
    // beside its own.
    const std::vector<int> steps = StepsToShapes();
    std::vector<std::uint32_t> near;
    for (int y = 0; y < rows_; ++y) {
        for (int x = 0; x < columns_; ++x) {
            near.clear();
            for (int ny = std::max(0, y - 1); ny <= std::min(rows_ - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(columns_ - 1, x + 1); ++nx) {
                    const size_t c = static_cast<size_t>(ny * columns_ + nx);
                    near.insert(near.end(), cellShapes_.begin() + cellStart_[c],
                                cellShapes_.begin() + cellStart_[c + 1]);
                }
            }
            std::sort(near.begin(), near.end());
            near.erase(std::unique(near.begin(), near.end()), near.end());
            nearShapes_.insert(nearShapes_.end(), near.begin(), near.end());
            nearStart_.push_back(static_cast<std::uint32_t>(nearShapes_.size()));
            for (std::uint32_t i : near) nearBounds_.push_back({shapes_[i].min, shapes_[i].max});
            const int away = steps[static_cast<size_t>(y * columns_ + x)];
            room_.push_back(std::max(RoomOf(x, y, near), (away - 1) * cell_ * (1.0 - 1e-9)));
        }
    }
}

void StaticShapeGrid::Query(Vec2d min, Vec2d max, std::vector<std::uint32_t>& out) {
    out.clear();
    // A box beyond the grid reads the cells at its edge (clamped), where the bounds test leaves out
    // the shapes it does not reach.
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
                if (!Overlaps(s, min, max)) continue;
                out.push_back(i);
            }
        }
    }
    std::sort(out.begin(), out.end());
}

}  // namespace platform
