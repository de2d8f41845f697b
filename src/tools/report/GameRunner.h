#pragma once
// Plays the games of a report, each in a process of its own (the game's binary, headless, with the
// bot), several at once. The games are independent and seeded, and each starts from a data folder
// of its own, so their outcomes do not depend on how many run side by side or in what order they
// end; the outcomes come back in the order of the plan.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/report/GameOutcome.h"
#include "tools/report/PlannedGame.h"

namespace volley_tools {

class GameRunner {
public:
    /// Frames a game may run at most (an hour of game time): a game that is still going then is
    /// reported as neither finished nor lost.
    static constexpr long long kMaxFrames = 60LL * 60 * 60;

    /// Runs `binary` with `commonArgs` after each game's own; each game works in a folder of its
    /// own under `workFolder`, removed once its outcome is read.
    GameRunner(std::filesystem::path binary, std::vector<std::string> commonArgs,
               std::filesystem::path workFolder);

    /// Told after each game, with the games done so far and the total.
    using Progress = std::function<void(int done, int total)>;

    /// Plays `games`, at most `jobs` (at least 1) at a time. Throws std::runtime_error, once the
    /// games under way have been stopped, when one cannot start, fails, or leaves no readable
    /// state report; the message names the game and the file that holds its output.
    std::vector<GameOutcome> Run(const std::vector<PlannedGame>& games, int jobs, const Progress& progress);

    /// The binary's arguments for `game` in `folder`, before the common ones.
    static std::vector<std::string> ArgumentsFor(const PlannedGame& game,
                                                 const std::filesystem::path& folder);

private:
    /// Starts `game` in `folder`; its process id.
    int Start(const PlannedGame& game, const std::filesystem::path& folder) const;
    /// The outcome of the ended game in `folder` with the wait status `status`.
    GameOutcome Read(const PlannedGame& game, const std::filesystem::path& folder, int status) const;

    std::filesystem::path binary_;
    std::vector<std::string> commonArgs_;
    std::filesystem::path workFolder_;
};

}  // namespace volley_tools
