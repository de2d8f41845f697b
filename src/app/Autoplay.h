#pragma once
// The bot of --autoplay. It plays through the same pointer input as a person: whenever no volley is
// in play and the field has settled, it presses near the launch point, drags towards its chosen
// direction over a few frames and releases.
//
// The rule for the direction: of the candidate angles from -75 to 75 degrees in steps of 5, take
// the one whose straight path from the launch point first meets the lowest block (the block closest
// to the dead line); ties go to the angle nearest vertical. A path that meets no block scores worst;
// with no block in reach it shoots straight up.
//
// At a player's pace (--bot-pace) it also waits that many seconds of game time once the field has
// settled, before each shot, as a person takes time to aim; the star times are judged by it.
//
// The stronger bot (--bot lookahead) takes the same candidates but plays each one's turn out on a
// copy of the game (TurnLookahead) and shoots the one that leaves the best field.
//
// A turn that runs past kTurnLimit seconds of game time (a ball bouncing flat between the walls) is
// ended with the HUD's collect control, once the whole volley has left.
//
// Between shots it uses the HUD as a player would, by a press and a release on the control's
// rectangle on screen: it closes the notification popup whenever it is up, takes the offer to
// remove three rows when it holds enough gems, and asks once a turn for the extra-ball video. It
// does nothing while a full-screen advert covers the game, whose input is withheld then.

#include <optional>
#include <vector>

#include "app/PointerTap.h"
#include "app/TurnLookahead.h"
#include "platform/engine/Subsystem.h"
#include "platform/engine/Vec2.h"

namespace platform {
class UIButton;
}

namespace volley {

class GameView;

class Autoplay : public platform::Subsystem {
public:
    /// Plays the game that `view` shows; the view must outlive the bot (both are the engine's).
    /// `paceSeconds` (at least 0) of game time go by before each shot once the field has settled.
    /// `lookahead`: choose each shot by playing the candidates out (the stronger bot).
    explicit Autoplay(GameView& view, float paceSeconds = 0.0f, bool lookahead = false)
        : view_(view), pace_(paceSeconds), lookahead_(lookahead) {}

    static constexpr float kTurnLimit = 20.0f;
    static constexpr float kSettleSeconds = 0.9f;
    static constexpr float kAllClearSettleSeconds = 2.9f;

    /// Angle in degrees of the direction to shoot now (positive turns left), or nothing when no
    /// shot should be made.
    std::optional<float> ChooseAngle() const;
    /// Seconds of game time a copy of the lookahead plays its turn at most before it reports.
    static constexpr double kCopyLimit = 120.0;
    int Shots() const { return shots_; }

    void FrameBegan() override;
    void SceneStarted(platform::Scene& scene) override;

private:
    enum class Phase { Waiting, Dragging, InFlight };

    /// Presses the centre of `button` this frame, for a release on the next; false when the
    /// button is not what a press there would reach (something covers it).
    bool Tap(platform::UIButton* button);
    /// Uses the HUD's offers before a shot; true when a control was pressed this frame.
    bool UseOffers();
    bool FieldSettled() const;
    void StartDrag(float angle);
    void ContinueDrag();
    platform::Vec2 ScreenPointFor(float angle, float reach) const;
    float ScoreAngle(float angle) const;
    /// The candidate angles, from vertical outwards.
    static std::vector<float> Candidates();
    /// In a copy of the lookahead: reports the field and ends once the copy's turn is over.
    void ReportWhenTurnIsOver();

    GameView& view_;
    const float pace_;
    const bool lookahead_;
    TurnLookahead copies_;
    /// In a copy: the turns ended when its shot was made.
    int copyTurns_ = -1;
    Phase phase_ = Phase::Waiting;
    int dragFrame_ = 0;
    float angle_ = 0.0f;
    /// How far along the shot's line, in world units, the drag's press went down.
    float dragReach_ = 1.0f;
    double launchedAt_ = 0.0;
    double turnEndedAt_ = 0.0;
    int turnsSeen_ = 0;
    bool fieldWasClear_ = false;
    bool fastCollectUsed_ = false;
    bool askedBallThisTurn_ = false;
    /// The day's replay was saved from this game's panel.
    bool replaySaved_ = false;
    /// A control pressed this frame, to be released on the next.
    PointerTap tap_;
    int shots_ = 0;
};

}  // namespace volley
