#pragma once
// The game's events: records derived from GEvent, queued on the event bus and delivered to the
// listeners of their exact type.

#include <cstdint>

namespace volley {

/// Base of every event. A sender hands the bus a new event for every send; the bus owns it until
/// delivered, then keeps its room for the next event of the same type, which is copied over it.
struct GEvent {
    GEvent() = default;
    GEvent(const GEvent&) = default;
    GEvent& operator=(const GEvent&) = default;
    virtual ~GEvent() = default;
};

struct ShootBallEvent : GEvent {};
struct SpawnBallEvent : GEvent {};
struct FinishSpawnBallEvent : GEvent {};
struct GetExtraBallEvent : GEvent {};
struct NewTurnEvent : GEvent {};
struct CollisionBlockEvent : GEvent {};
struct GameOverEvent : GEvent {};
struct CloseGameOverEvent : GEvent {};
struct ChangeSettingEvent : GEvent {};
struct GemChangeEvent : GEvent {};
struct SkinChangeEvent : GEvent {};
/// The game over is taken back (a continue was granted): the lowest lines are gone already, and
/// the game goes on from where it stood.
struct GameContinueEvent : GEvent {};

/// A level has been finished, with the stars earned (1 to 3).
struct FinishLevel : GEvent {
    explicit FinishLevel(std::int32_t stars = 1) : starFinish(stars) {}
    std::int32_t starFinish;
};

}  // namespace volley
