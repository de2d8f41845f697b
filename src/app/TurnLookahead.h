#pragma once
// The stronger bot's way of choosing a shot (--bot lookahead): each candidate angle's turn is played
// out to its end on a copy of the game, and the angle whose turn leaves the best field wins. The copy
// is a forked process: the engine is deterministic, so the copy plays exactly the turn the game
// would. The copy keeps the game's frame loop: the bot in it shoots the angle it was made for,
// and when its turn is over (the field settled after it, or the game ended) it writes how good the
// field is to the game through a pipe and ends at once, without closing or saving anything.
//
// A copy writes nothing that the game keeps: its log lines go nowhere and it works on a preference
// store of its own in a temporary file ($TMPDIR, else /dev/shm), removed as it ends.

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Preferences;
}

namespace volley {

class GameView;

class TurnLookahead {
public:
    /// How good a field is: larger is better. A finished level beats every field, a lost game is
    /// below every field.
    static constexpr double kFinished = 1e12;
    static constexpr double kLost = -1e12;

    /// Judges the field that `view` shows now, the turn over.
    static double Judge(const GameView& view);

    /// Plays each of `candidates` out on a copy. In the game: the best angle (the first of equals).
    /// In a copy, the call returns the copy's angle at once, and the process is one from then on
    /// (IsCopy() is true).
    float Choose(const std::vector<float>& candidates);

    /// Whether this process is a copy playing out one angle.
    bool IsCopy() const { return reportTo_ >= 0; }
    /// In a copy: writes `score` to the game and ends the process.
    [[noreturn]] void Report(double score);

private:
    /// Turns this process, just forked, into a copy that reports to `pipe`.
    void BecomeCopy(int pipe);
    /// Removes a copy's store and the files SQLite keeps beside it.
    void RemoveStore() const;

    int reportTo_ = -1;
    std::string storeFile_;
    /// A copy's own store; never made in the game.
    std::unique_ptr<platform::Preferences> store_;

public:
    TurnLookahead();
    ~TurnLookahead();
    TurnLookahead(const TurnLookahead&) = delete;
    TurnLookahead& operator=(const TurnLookahead&) = delete;
};

}  // namespace volley
