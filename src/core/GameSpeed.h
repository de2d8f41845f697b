#pragma once
// The one owner of the game speed. Every wait, tween and timer of the game runs in game time, and
// this component says how fast game time runs and why; it alone writes the clock's speed factor.
// The block grid, the ball collector, the HUD and the finish-level popup ask it.
//
//   normal   1   a game starts, a turn ends, the pause closes, the finish-level popup goes, replay, home
//   fast     3   the HUD's fast control, until the turn ends
//   paused   0   the pause panel is open
//   stopped  0   the game is over (the game-over panel), until replay or home
//   sped up  2/3 a turn that drags: from kSpeedUp2After seconds of real time after the shot at 2,
//                from kSpeedUp3After at 3, until the turn ends (unless the player switched it off)
//
// The speed-up counts only the real time that the turn runs at normal or sped-up speed (not while
// the pause panel is open or a full-screen advert holds the game), and never lowers a speed that
// the fast control or a chosen factor has set.

#include <cstdint>

#include "platform/engine/Component.h"

namespace volley {

/// Why the game runs at the speed it does.
enum class GameSpeedReason : std::int32_t {
    Normal = 0,
    Fast = 1,
    Paused = 2,
    Stopped = 3,
    /// Another factor set through the HUD's SetTimeScale.
    Chosen = 4,
    /// The turn has dragged on: the automatic speed-up.
    SpedUp = 5,
};

class GameSpeed : public platform::ComponentOf<GameSpeed> {
public:
    static constexpr float kNormal = 1.0f;
    /// The HUD's fast control.
    static constexpr float kFast = 3.0f;
    /// Real seconds after the shot from which a turn runs at 2, and at 3: a turn under 2 s is as it
    /// was, and a late turn of 47 balls takes at most 60 % of its time (bench/README.md). The tenth
    /// of a second at 2 eases the step rather than jumping the balls to three times their speed.
    static constexpr float kSpeedUp2After = 2.0f;
    static constexpr float kSpeedUp3After = 2.1f;

    /// A volley has been shot: the turn's real time starts counting for the speed-up.
    void TurnStarted();
    /// Whether the turn speeds itself up when it drags (on unless the player switched it off).
    bool AutoSpeedUp() const { return autoSpeedUp_; }
    /// Switches the speed-up; off in a sped-up turn brings it back to normal speed at once.
    void SetAutoSpeedUp(bool on);
    /// Real seconds of the turn in play counted for the speed-up (0 outside a turn).
    float TurnSeconds() const { return turnSeconds_; }
    /// Whether the game runs faster than normal for the turn now (sped up or the fast control).
    bool Hastened() const {
        return factor_ > kNormal && (reason_ == GameSpeedReason::SpedUp || reason_ == GameSpeedReason::Fast);
    }

    /// A game starts (the block grid's enable step): normal speed, no turn in play.
    void StartGame();
    /// The last ball of the turn is back: normal speed, whatever the turn ran at.
    void TurnEnded();
    /// The fast control: three times normal speed until the turn ends.
    void Fast() { Set(GameSpeedReason::Fast, kFast); }
    /// The pause panel opens: game time stands still.
    void Pause() { Set(GameSpeedReason::Paused, 0.0f); }
    /// Back to normal speed: the pause closes, a panel over the game goes, replay or home.
    void Resume() { Set(GameSpeedReason::Normal, kNormal); }
    /// The game is over: game time stands still under the game-over panel; the turn is over.
    void GameOver();
    /// A factor chosen by the HUD's SetTimeScale (negative counts as 0): 0 reads as a pause, 1 as
    /// normal, 3 as fast, anything else as chosen.
    void Choose(float factor);

    /// The factor this owner last set (1 before it has set any).
    float Factor() const { return factor_; }
    GameSpeedReason Reason() const { return reason_; }

protected:
    /// Raises a dragging turn's speed with the real time since its shot.
    void Frame() override;

private:
    /// Writes the clock's factor; the one place in the game that does.
    void Set(GameSpeedReason reason, float factor);
    /// The sped-up factor for `seconds` of the turn (1 before kSpeedUp2After).
    static float SpeedUpAt(float seconds);

    float factor_ = kNormal;
    GameSpeedReason reason_ = GameSpeedReason::Normal;
    bool turnInPlay_ = false;
    bool autoSpeedUp_ = true;
    float turnSeconds_ = 0.0f;
};

}  // namespace volley
