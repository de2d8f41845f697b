/*
 * Resumes coroutines by game time and destroys their frames. Each co_await leaves a wake time in
 * the promise, ResumeDue compares it with the clock, and ResumeEntry runs what is due. While
 * depth_ is above 0, stopping only marks entries and nothing is erased, so a running frame
 * survives and indices stay valid; Compact cleans up once depth_ is back at 0.
 */
#include "platform/time/RoutineRunner.h"

#include <algorithm>

#include "platform/time/GameClock.h"

namespace platform {

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().wakeAt = handle.promise().clock->Now() + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().wakeAt = handle.promise().clock->Now();
}

RoutineRunner::~RoutineRunner() {
    for (Entry& entry : entries_) {
        if (entry.handle) entry.handle.destroy();
    }
}

RoutineId RoutineRunner::Start(const void* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    // An empty routine yields 0, an id no entry has, since ids start at 1.
    if (!handle) return 0;
    // Must come before the first resume, because awaiting reads the clock through the promise.
    handle.promise().clock = &clock_;
    RoutineId id = nextId_++;
    entries_.push_back(Entry{id, owner, handle});
    ResumeEntry(entries_.size() - 1);
    Compact();
    return id;
}

void RoutineRunner::ResumeEntry(size_t index) {
    Routine::Handle handle = entries_[index].handle;
    ++depth_;
    handle.resume();
    --depth_;
    // The vector may have grown while the routine ran; look the entry up again by index.
    Entry& entry = entries_[index];
    // Copied now because the promise dies with the frame; the rethrow waits until the entry has
    // been cleaned up.
    std::exception_ptr error = handle.promise().error;
    // A finished routine stays suspended at its final point, so its frame has to be destroyed
    // explicitly.
    if (handle.done() || entry.stopped) {
        handle.destroy();
        entry.handle = {};
        entry.stopped = true;
    }
    if (error) std::rethrow_exception(error);
}

void RoutineRunner::StopAllOf(const void* owner) {
    for (Entry& entry : entries_) {
        if (entry.owner != owner || entry.stopped) continue;
        entry.stopped = true;
        // A routine that is running now is destroyed by ResumeEntry once it suspends.
        if (depth_ == 0 && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
    Compact();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == id && !e.stopped; });
}

int RoutineRunner::CountFor(const void* owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return e.owner == owner && !e.stopped; }));
}

void RoutineRunner::ResumeDue() {
    const double now = clock_.Now();
    constexpr double kTolerance = 1e-7;  // frames of 1/60 s add up to 0.1 s only approximately
    // Fixed before the loop: a routine started during the pass that awaits NextFrame has a wake
    // time of now and would otherwise be resumed again in this pass.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || !entries_[i].handle) continue;
        if (entries_[i].handle.promise().wakeAt > now + kTolerance) continue;
        ResumeEntry(i);
    }
    Compact();
}

void RoutineRunner::Compact() {
    if (depth_ > 0) return;
    for (Entry& entry : entries_) {
        // Covers routines stopped by another one while it ran, whose frames StopAllOf had to leave
        // alone.
        if (entry.stopped && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

}  // namespace platform
