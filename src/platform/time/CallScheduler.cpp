/*
 * Keeps delayed calls until game time reaches them, then runs them as a batch. RunDue moves due
 * entries from entries_ to running_, sorts them and calls them, so a call scheduled meanwhile
 * lands in entries_, which this pass has finished reading. Cancelling empties the function instead
 * of erasing the entry, so the batch keeps its size while it is being walked.
 */
#include "platform/time/CallScheduler.h"

#include <algorithm>

#include "platform/time/GameClock.h"

namespace platform {

void CallScheduler::Schedule(const void* owner, float delaySeconds, std::function<void()> call) {
    entries_.push_back(Entry{clock_.Now() + delaySeconds, nextSequence_++, owner, std::move(call)});
}

void CallScheduler::CancelAll(const void* owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner) entry.call = nullptr;
    }
    for (Entry& entry : running_) {
        if (entry.owner == owner) entry.call = nullptr;
    }
}

// Calls already moved into the running batch are not counted.
int CallScheduler::PendingFor(const void* owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return e.owner == owner && e.call; }));
}

void CallScheduler::RunDue() {
    const double now = clock_.Now();
    constexpr double kTolerance = 1e-7;
    running_.clear();
    for (Entry& entry : entries_) {
        if (entry.call && entry.due <= now + kTolerance) {
            running_.push_back(std::move(entry));
            entry.call = nullptr;
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.call; });
    std::sort(running_.begin(), running_.end(), [](const Entry& a, const Entry& b) {
        // Equal due times fall back to the order of scheduling.
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // By index: a call may cancel the calls of an owner that are still waiting in this batch.
    for (size_t i = 0; i < running_.size(); ++i) {
        // Moved to a local so that a call cancelling its own owner does not destroy the function
        // being executed.
        std::function<void()> call = std::move(running_[i].call);
        running_[i].call = nullptr;
        if (call) call();
    }
    running_.clear();
}

}  // namespace platform
