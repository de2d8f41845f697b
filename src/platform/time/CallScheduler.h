#pragma once
// Calls scheduled to run after a delay of game time.

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class GameClock;

class CallScheduler {
public:
    explicit CallScheduler(const GameClock& clock) : clock_(clock) {}

    /// Runs `call` in the first frame whose game time is at least now + `delaySeconds`.
    void Schedule(const void* owner, float delaySeconds, std::function<void()> call);
    /// Forgets every pending call of `owner`.
    void CancelAll(const void* owner);
    int PendingFor(const void* owner) const;

    /// Runs, in order of due time, every call whose time has come. Calls scheduled meanwhile wait
    /// for the next pass even when their delay is 0.
    void RunDue();

private:
    struct Entry {
        double due;
        std::uint64_t sequence;
        const void* owner;
        std::function<void()> call;
    };
    const GameClock& clock_;
    std::vector<Entry> entries_;
    std::vector<Entry> running_;  // the batch of RunDue, so that CancelAll reaches it too
    std::uint64_t nextSequence_ = 0;
};

}  // namespace platform
