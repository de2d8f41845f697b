/*
 * Runs a write loop in a forked child that sends each finished number through a pipe, while the
 * parent reads a random count of them, yields a random number of times and kills it. After reaping
 * the child, the parent drains the pipe. That loop ends only because the parent closed its own
 * copy of the write end.
 */
#include "KillMidWrite.h"

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace persistence_test {

KilledWriter KillAWriterMidway(int lastFinished, std::mt19937& rng, int maxWholeWrites,
                               const std::function<void(int first, const ReportWrite& report)>& writeLoop) {
    KilledWriter result{false, lastFinished};
    int acks[2];
    if (::pipe(acks) != 0) return result;
    const pid_t child = ::fork();
    if (child < 0) return result;
    if (child == 0) {
        ::close(acks[0]);
        try {
            writeLoop(lastFinished + 1, [&](int n) {
                if (::write(acks[1], &n, sizeof n) != sizeof n) ::_exit(3);
            });
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(4);
    }
    ::close(acks[1]);
    // With maxWholeWrites 2 the remainder by 3 gives 0, 1 or 2.
    const int waitFor = static_cast<int>(rng() % static_cast<unsigned>(maxWholeWrites + 1));
    for (int i = 0; i < waitFor; ++i) {
        int n = 0;
        if (::read(acks[0], &n, sizeof n) != sizeof n) break;
        result.lastFinished = n;
    }
    for (int i = static_cast<int>(rng() % 3000); i > 0; --i) ::sched_yield();
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Writes that finished between the last read and the kill were reported too.
    for (int n = 0; ::read(acks[0], &n, sizeof n) == sizeof n;) result.lastFinished = n;
    ::close(acks[0]);
    result.killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return result;
}

}  // namespace persistence_test
