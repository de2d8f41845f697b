#include "app/TurnLookahead.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameView.h"
#include "field/Block.h"
#include "persistence/SaveData.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace volley {

TurnLookahead::TurnLookahead() = default;
TurnLookahead::~TurnLookahead() = default;

double TurnLookahead::Judge(const GameView& view) {
    const BlockManager* grid = view.Grid();
    if (!grid) return kLost;
    if (grid->isGameOver) return kLost;
    const BallCollector* collector = view.Collector();
    if (collector && collector->LevelFinished()) return kFinished;
    // Fewer lines first (every line is a turn nearer the dead line), then less left to break, then
    // more balls for the next volley.
    double points = 0.0;
    for (const BlockManager::Line& line : grid->lineBlock) {
        for (const platform::SceneObject* object : line) {
            if (const Block* block = object->GetComponent<Block>()) points += block->point;
        }
    }
    const BallSpawner* launcher = view.Launcher();
    const double balls = launcher ? launcher->numberOfBalls : 0;
    return -1e6 * static_cast<double>(grid->lineBlock.size()) - points + 10.0 * balls;
}

float TurnLookahead::Choose(const std::vector<float>& candidates) {
    float best = candidates.empty() ? 0.0f : candidates.front();
    double bestScore = kLost - 1.0;
    for (float angle : candidates) {
        int ends[2];
        if (pipe(ends) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            BecomeCopy(ends[1]);
            return angle;
        }
        close(ends[1]);
        double score = kLost - 1.0;
        // A copy that fails to report (it could not start, or it crashed) counts below a loss.
        if (pid < 0 || read(ends[0], &score, sizeof score) != static_cast<ssize_t>(sizeof score))
            score = kLost - 1.0;
        close(ends[0]);
        if (pid > 0) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
        if (score > bestScore) {
            bestScore = score;
            best = angle;
        }
    }
    return best;
}

void TurnLookahead::BecomeCopy(int pipe) {
    reportTo_ = pipe;
    // A game that is gone makes the report's write fail rather than end the copy before it has
    // removed its store.
    signal(SIGPIPE, SIG_IGN);
    platform::Log::Silence();
    // The game's store stays the game's: the copy must not write its stars or read a store that
    // another process holds open.
    // The temporary folder the environment names; else in memory where the system has a folder
    // for that, since a store commits every write to disk.
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const char* named = std::getenv("TMPDIR");
    const std::filesystem::path folder = (named && *named) || !std::filesystem::is_directory(memory, error)
                                             ? std::filesystem::temp_directory_path()
                                             : memory;
    storeFile_ = (folder / ("volley-lookahead-" + std::to_string(getpid()) + ".sqlite")).string();
    RemoveStore();
    store_ = std::make_unique<platform::Preferences>(storeFile_);
    SaveData::UseStore(store_.get());
}

void TurnLookahead::RemoveStore() const {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(storeFile_ + suffix, ignored);
}

void TurnLookahead::Report(double score) {
    const ssize_t written = write(reportTo_, &score, sizeof score);
    (void)written;  // nothing more a copy can do about a game that is gone
    RemoveStore();
    _exit(0);
}

}  // namespace volley
