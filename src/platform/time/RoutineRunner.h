#pragma once
// Runs the timed routines of a scene in game time and owns their coroutine frames.

#include <cstdint>
#include <vector>

#include "platform/time/Routine.h"

namespace platform {

class GameClock;

using RoutineId = std::uint64_t;

class RoutineRunner {
public:
    explicit RoutineRunner(const GameClock& clock) : clock_(clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Starts a routine for `owner` and runs it at once up to its first wait.
    RoutineId Start(const void* owner, Routine routine);
    /// Stops every routine of `owner`. Safe from inside one of them: it is not resumed again.
    void StopAll(const void* owner) {
        // Asked for every component of every object switched off (a landed ball's eight, hundreds
        // a frame in a late game), mostly while no routine runs at all: answered here, inline.
        if (!entries_.empty()) StopAllOf(owner);
    }
    bool IsRunning(RoutineId id) const;
    int CountFor(const void* owner) const;

    /// Resumes, once each, the routines whose wake time has come. Routines started meanwhile wait
    /// for the next pass.
    void ResumeDue();

private:
    struct Entry {
        RoutineId id;
        const void* owner;
        Routine::Handle handle;
        bool stopped = false;
    };
    /// StopAll, with routines running.
    void StopAllOf(const void* owner);
    /// Resumes one entry by index; returns false once the routine has finished or was stopped.
    void ResumeEntry(size_t index);
    void Compact();

    const GameClock& clock_;
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // > 0 while a routine runs; entries are only erased at depth 0
};

}  // namespace platform
