#pragma once
// Private to the physics sources: the continuous solver for the game's balls. Balls never touch
// each other and keep their speed; they meet only a few dozen static or kinematic shapes. Box2D
// would still pair every ball with its neighbours in its broad phase before the layer filter
// rejects the pair, at a cost that grows with the square of the ball count. Here each ball is
// swept alone against the shapes filed near its path in a grid, reflected exactly at the moment
// it touches one, and sent on for the rest of the step, several times if it must.
//
// A ball is a dynamic bullet body whose one shape is a solid circle with restitution 1 and
// friction 0 on a layer that does not reach itself. While the solver moves it, it has no body in
// the Box2D world, so the library neither pairs nor walks past it; the solver works from the place,
// velocity and circle held for it in one packed array (see SolvedBalls), and writes only the
// objects of the balls that moved. It meets
// the shapes of static and kinematic bodies only (the game has no other dynamic body that a ball
// reaches): solid ones bounce it and report a contact, triggers report an entry, both into the
// world's contact buffer, dispatched after the step as the library's own contacts are.

#include <cstdint>
#include <vector>

#include "platform/physics/StaticShapeGrid.h"

namespace platform {

class BodyRecord;
class ContactBuffer;
class SolvedBalls;
struct BallShape;
struct SolvedBall;

class BallSolver {
public:
    /// The most legs (straight flights between touches) of one ball in one step; a ball wedged so
    /// that it needs more stops where it is for the rest of the step.
    static constexpr int kMaxLegs = 16;

    /// True when `body` is a ball that this solver can move in place of the library; its circle
    /// is then written to `shape`.
    static bool Suits(const BodyRecord& body, BallShape& shape);

    /// Moves every one of `balls` through a step of `seconds` among the shapes of `fixed` (the
    /// static and kinematic bodies, at their places after the step), writing the place and
    /// velocity of each ball that moves and every contact and entry to `out`. `fieldChanges` is the
    /// world's count of changes to those bodies: while it stays, their shapes are not read again.
    void Step(SolvedBalls& balls, const std::vector<BodyRecord*>& fixed, std::uint64_t fieldChanges,
              float seconds, ContactBuffer& out);

    /// The grid of the last step's shapes.
    const StaticShapeGrid& Grid() const { return grid_; }

private:
    struct Ball;

    /// Where a ball's circle is and how it moves as its step begins.
    struct BallStart {
        Vec2d place;
        Vec2d velocity;
        /// From the body's origin to the circle's centre.
        Vec2d offset;
    };

    /// Files the shapes of `fixed` that a ball of `balls` may meet, unless neither they (by
    /// `fieldChanges`) nor the balls' layers changed since they were last filed.
    void FileShapes(const std::vector<BodyRecord*>& fixed, std::uint64_t fieldChanges,
                    const SolvedBalls& balls);
    static BallStart StartOf(const SolvedBall& held);
    /// Sorts the moving balls into flying_ (those further from every shape than they reach in a
    /// step of `seconds`, and those whose path misses the bounds of the shapes near them) and
    /// sweeping_, each in the order of the balls.
    void SortBalls(SolvedBalls& balls, double seconds);
    /// The step of a ball near shapes, starting in the neighbourhood `around`: leg by leg, each up
    /// to the first shape it touches. `firstReached` is SortBalls's mask of the shapes of `around`
    /// that the first leg's path reaches (read when the neighbourhood is short enough for one).
    void Sweep(SolvedBall& held, Ball& ball, Vec2d offset, const StaticShapeGrid::Neighbourhood& around,
               std::uint64_t firstReached, double seconds, ContactBuffer& out);
    /// Pushes a ball that starts a step inside a solid shape (a block moved onto it) out to its
    /// surface, turning it back when it was heading in; true when it turned. Looks at the shapes
    /// that the first leg found, and keeps their gaps (see gaps_).
    bool PushOut(Ball& ball, ContactBuffer& out);
    /// Ends the step of a ball that flies on from `place` (its circle's centre) at `velocity` for
    /// `seconds` without turning.
    static void FlyStraight(SolvedBall& held, Vec2d place, Vec2d velocity, Vec2d offset, double seconds);
    static void FlyStraight(SolvedBall& held, const BallStart& start, double seconds);
    /// Reports every trigger that the leg from the ball's place along `move` times `until` touches,
    /// unless the ball already overlapped it when the step began.
    void EnterTriggers(const Ball& ball, Vec2d move, double until, ContactBuffer& out);
    /// Reports the other solid shapes that a ball striking `struck` touches too (see kStrikeSkin).
    void StrikeNeighbours(const Ball& ball, const SolverShape& struck, ContactBuffer& out);
    bool Meets(const Ball& ball, const SolverShape& shape) const;
    /// Reports the ball's contact with `shape`, unless it was reported in this step already (see
    /// struck_).
    void ReportContact(const Ball& ball, const SolverShape& shape, Vec2d normal, ContactBuffer& out);

    StaticShapeGrid grid_;
    // What the grid's shapes were filed from: the world's count of changes and the balls' layers.
    bool filed_ = false;
    std::uint64_t filedAt_ = 0;
    std::uint16_t filedCategories_ = 0;
    std::uint16_t filedMasks_ = 0;
    // Reused from step to step.
    std::vector<SolverShape> scratch_;
    std::vector<std::uint32_t> found_;
    /// By place in found_: the gap of each solid shape that the ball meets, as PushOut measured it.
    std::vector<SurfaceGap> gaps_;
    /// PushOut left the ball where it measured the gaps.
    bool gapsKept_ = false;
    /// The shapes that the ball sweeping now has struck in this step. Each pair counts once a step,
    /// and only the solver reports its balls' contacts: a step's pairs of a ball are all in here,
    /// so the buffer need not look for them among the step's others.
    std::vector<const Collider*> struck_;
    /// Slots of balls, sorted in without a branch per ball: each slot offered is written, and the
    /// next one overwrites it unless it was kept. Its room only grows, so a step allocates nothing.
    class SlotList {
    public:
        /// Empties the list, with room for `offers` slots to be offered.
        void Clear(std::size_t offers) {
            if (slots_.size() < offers) slots_.resize(offers);
            count_ = 0;
        }
        void Offer(std::uint32_t slot, bool keep) {
            slots_[count_] = slot;
            count_ += static_cast<std::size_t>(keep);
        }
        const std::uint32_t* begin() const { return slots_.data(); }
        const std::uint32_t* end() const { return slots_.data() + count_; }
        std::size_t size() const { return count_; }

    private:
        std::vector<std::uint32_t> slots_;
        std::size_t count_ = 0;
    };

    // This step's balls by the way they go.
    SlotList flying_;
    SlotList sweeping_;
    /// By slot, for the balls near a shape: which shapes of its neighbourhood the ball's path in
    /// the step reaches (see StaticShapeGrid::ReachedNear), and the cell its step starts in.
    std::vector<std::uint64_t> nearMasks_;
    std::vector<StaticShapeGrid::Cell> nearCells_;
};

}  // namespace platform
