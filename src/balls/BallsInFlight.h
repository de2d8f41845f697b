#pragma once
// The balls on the field, in launch order, with a landed ball taken out in constant time. A late
// game has a thousand balls in flight and lands a hundred of them in a physics step; finding each
// one in a plain list and closing the gap behind it walked and moved half the list every time.
// Here a ball remembers its slot (a ball filed on two lists is looked for on the one that did not
// file it last), a landed ball leaves an empty slot behind, and the slots are
// closed up together once the empty ones outnumber the balls (on a launch, never while the list
// is walked by its users). Walking the list passes the empty slots by, so it reads as the list of
// balls in flight in the order they were launched.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace volley {

class Ball;

class BallsInFlight {
public:
    /// Walks the balls in flight in launch order, passing the empty slots by.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Ball*;
        using difference_type = std::ptrdiff_t;
        using pointer = Ball* const*;
        using reference = Ball* const&;

        const_iterator() = default;
        reference operator*() const { return *at_; }
        const_iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        /// `count` balls further on (at most to the end).
        const_iterator operator+(difference_type count) const {
            const_iterator on = *this;
            for (; count > 0 && on.at_ != on.end_; --count) ++on;
            return on;
        }
        bool operator==(const const_iterator& o) const { return at_ == o.at_; }

    private:
        friend class BallsInFlight;
        const_iterator(Ball* const* at, Ball* const* end) : at_(at), end_(end) { Skip(); }
        void Skip() {
            while (at_ != end_ && !*at_) ++at_;
        }

        Ball* const* at_ = nullptr;
        Ball* const* end_ = nullptr;
    };
    using iterator = const_iterator;
    using value_type = Ball*;

    /// Adds a ball launched after all the others.
    void push_back(Ball* ball);
    /// Takes `ball` off the list; false (and nothing changes) when it is not on it.
    bool Remove(const Ball& ball);
    /// Whether `ball` is on the list.
    bool Contains(const Ball& ball) const;

    bool empty() const { return count_ == 0; }
    /// The balls in flight.
    std::size_t size() const { return count_; }
    /// The earliest launched of the balls in flight; the list must not be empty.
    Ball* front() const { return slots_[head_]; }
    const_iterator begin() const { return {slots_.data() + head_, slots_.data() + slots_.size()}; }
    const_iterator end() const {
        Ball* const* last = slots_.data() + slots_.size();
        return {last, last};
    }
    /// The ball launched `index`-th of those in flight (0 the earliest); index below size().
    /// Constant time while no ball has landed since the slots were last closed up, else it walks.
    Ball* operator[](std::size_t index) const;
    /// The balls in flight in launch order, as a plain list (a copy that later changes leave alone).
    operator std::vector<Ball*>() const { return {begin(), end()}; }
    /// Takes every ball off the list.
    void clear();

private:
    /// Closes up the empty slots, keeping the order.
    void Compact();
    /// The slot `ball` holds, or the number of slots when it holds none.
    std::size_t SlotOf(const Ball& ball) const;

    std::vector<Ball*> slots_;
    /// The first slot that holds a ball (the number of slots when none does).
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace volley
