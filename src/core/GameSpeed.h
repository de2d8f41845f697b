#pragma once
// The one owner of the game speed. Every wait, tween and timer of the game runs in game time, and
// this component says how fast game time runs and why; it alone writes the clock's speed factor.
// The block grid, the ball collector, the HUD and the finish-level popup ask it.
//
//   normal   1   a game starts, a turn ends, the pause closes, the finish-level popup goes, replay, home
//   fast     3   the HUD's fast control, until the turn ends
//   paused   0   the pause panel is open
//   stopped  0   the game is over (the game-over panel), until replay or home
//
// A speed-up of its own during a long turn would be one more reason here: told of the shot, this
// owner's frame step would raise the turn's speed with the real time since (the fast control going
// straight to 3 as now), and the end of the turn would bring it back to normal as it does now. The
// callers would not change.

#include <cstdint>

#include "platform/engine/Component.h"

namespace volley {

/// Why the game runs at the speed it does. 32-bit values, as the state report may carry them.
enum class GameSpeedReason : std::int32_t {
    Normal = 0,
    Fast = 1,
    Paused = 2,
    Stopped = 3,
    /// Another factor set through the HUD's SetTimeScale.
    Chosen = 4,
};

class GameSpeed : public platform::ComponentOf<GameSpeed> {
public:
    static constexpr float kNormal = 1.0f;
    /// The HUD's fast control.
    static constexpr float kFast = 3.0f;

    /// A game starts (the block grid's enable step): normal speed.
    void StartGame() { Set(GameSpeedReason::Normal, kNormal); }
    /// The last ball of the turn is back: normal speed, whatever the turn ran at.
    void TurnEnded() { Set(GameSpeedReason::Normal, kNormal); }
    /// The fast control: three times normal speed until the turn ends.
    void Fast() { Set(GameSpeedReason::Fast, kFast); }
    /// The pause panel opens: game time stands still.
    void Pause() { Set(GameSpeedReason::Paused, 0.0f); }
    /// Back to normal speed: the pause closes, a panel over the game goes, replay or home.
    void Resume() { Set(GameSpeedReason::Normal, kNormal); }
    /// The game is over: game time stands still under the game-over panel.
    void GameOver() { Set(GameSpeedReason::Stopped, 0.0f); }
    /// A factor chosen by the HUD's SetTimeScale (negative counts as 0): 0 reads as a pause, 1 as
    /// normal, 3 as fast, anything else as chosen.
    void Choose(float factor);

    /// The factor this owner last set (1 before it has set any).
    float Factor() const { return factor_; }
    GameSpeedReason Reason() const { return reason_; }

private:
    /// Writes the clock's factor; the one place in the game that does.
    void Set(GameSpeedReason reason, float factor);

    float factor_ = kNormal;
    GameSpeedReason reason_ = GameSpeedReason::Normal;
};

}  // namespace volley
