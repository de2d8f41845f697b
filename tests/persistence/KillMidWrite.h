#pragma once
// Kills a process that writes in a loop at a random moment, for the tests that a store survives a
// kill: the parent learns which writes the child finished before it died.

#include <functional>
#include <random>

namespace persistence_test {

/// What the child sends after each write that returned: the write's number.
using ReportWrite = std::function<void(int)>;

struct KilledWriter {
    /// False when the child ended by itself (a write failed) rather than by the kill.
    bool killedBySignal = false;
    /// The number of the last write the child reported finished, `lastFinished` if none.
    int lastFinished = 0;
};

/// Forks a child that runs `writeLoop(lastFinished + 1, report)`, which writes numbers upward for
/// ever and reports each finished one; waits for 0 to `maxWholeWrites` of them, gives the child a
/// random share of the next, then SIGKILLs it and reaps it. A write loop that throws ends the child.
KilledWriter KillAWriterMidway(int lastFinished, std::mt19937& rng, int maxWholeWrites,
                               const std::function<void(int first, const ReportWrite& report)>& writeLoop);

}  // namespace persistence_test
