/*
 * Keeps the solver's balls packed by moving the last one into a freed slot, and queues the records
 * going back to the library.
 */
#include "platform/physics/SolvedBalls.h"

#include "platform/physics/BodyRecord.h"

namespace platform {

std::uint32_t SolvedBalls::Add(const SolvedBall& ball) {
    balls_.push_back(ball);
    categories_ |= ball.category;
    masks_ |= ball.mask;
    return static_cast<std::uint32_t>(balls_.size() - 1);
}

void SolvedBalls::Remove(std::uint32_t slot) {
    // Removing slot 1 of 4 moves ball 3 there; the last slot needs no move.
    if (slot + 1 != balls_.size()) {
        balls_[slot] = balls_.back();
        balls_[slot].record->MovedToSlot(slot);
    }
    balls_.pop_back();
    if (balls_.empty()) categories_ = masks_ = 0;
}

void SolvedBalls::Return(std::uint32_t slot) {
    // Read before Remove, which overwrites or drops this slot.
    returned_.push_back(balls_[slot].record);
    Remove(slot);
}

std::vector<BodyRecord*> SolvedBalls::TakeReturned() {
    std::vector<BodyRecord*> taken;
    taken.swap(returned_);
    return taken;
}

void SolvedBalls::ForgetReturned(const BodyRecord& record) {
    std::erase(returned_, &record);
}

void SolvedBalls::FollowObjects() {
    rescaled_.clear();
    for (SolvedBall& ball : balls_) {
        if (!ball.FollowObject()) rescaled_.push_back(ball.record);
    }
    // Done after the loop, since a ball handed back leaves balls_ and would upset the iteration.
    for (BodyRecord* record : rescaled_) record->FollowObject();
}

}  // namespace platform
