#include "balls/BallsInFlight.h"

#include "balls/Ball.h"

namespace volley {

void BallsInFlight::push_back(Ball* ball) {
    // Closed up only here: a launch never comes while a user walks the list.
    if (slots_.size() >= 2 * count_ + 32) Compact();
    ball->flightSlot_ = static_cast<std::uint32_t>(slots_.size());
    if (count_ == 0) head_ = slots_.size();
    slots_.push_back(ball);
    ++count_;
}

std::size_t BallsInFlight::SlotOf(const Ball& ball) const {
    // A ball's slot is what the list last gave it; a copy of a ball, or a ball taken off, may hold
    // one that another ball fills now. A ball filed on another list too holds that list's slot:
    // it is looked for then (a ball taken off already, the common miss, costs the same walk).
    const std::size_t slot = ball.flightSlot_;
    if (slot < slots_.size() && slots_[slot] == &ball) return slot;
    for (std::size_t i = head_; i < slots_.size(); ++i) {
        if (slots_[i] == &ball) return i;
    }
    return slots_.size();
}

bool BallsInFlight::Contains(const Ball& ball) const {
    return SlotOf(ball) != slots_.size();
}

bool BallsInFlight::Remove(const Ball& ball) {
    const std::size_t slot = SlotOf(ball);
    if (slot == slots_.size()) return false;
    slots_[slot] = nullptr;
    --count_;
    if (slot == head_) {
        while (head_ < slots_.size() && !slots_[head_]) ++head_;
    }
    return true;
}

Ball* BallsInFlight::operator[](std::size_t index) const {
    if (slots_.size() - head_ == count_) return slots_[head_ + index];
    return *(begin() + static_cast<std::ptrdiff_t>(index));
}

void BallsInFlight::clear() {
    slots_.clear();
    head_ = 0;
    count_ = 0;
}

void BallsInFlight::Compact() {
    std::size_t to = 0;
    for (Ball* ball : slots_) {
        if (!ball) continue;
        ball->flightSlot_ = static_cast<std::uint32_t>(to);
        slots_[to++] = ball;
    }
    slots_.resize(to);
    head_ = 0;
}

}  // namespace volley
