#pragma once
// The input of one frame: the primary pointer (the first mouse button or the first finger down)
// with its press, held and release of this frame, and the keys released this frame.
//
// Screen positions are pixels with the origin at the bottom-left corner of the screen and y going
// up, so (0, 0) is bottom-left and (width, height) top-right. A backend whose events come with a
// top-left origin passes (x, height - y).
//
// Whoever produces input (a window backend, a test, a bot) calls the Pointer*/Key* feed methods
// between frames; the frame's first step turns what was fed into this frame's edges. Game code
// reaches the subsystem through its engine: engine.Get<platform::Input>().

#include <bitset>
#include <vector>

#include "platform/engine/Subsystem.h"
#include "platform/engine/Vec2.h"
#include "platform/input/FedInput.h"
#include "platform/input/Key.h"
#include "platform/input/PointerEvent.h"

namespace platform {

class Input : public Subsystem {
public:
    /// The engine's Input, added first if it has none. Call while setting up, not inside a frame.
    static Input& Install(Engine& engine);

    // --- Feed: raw events, in the order they happened, between two frames. ---

    /// A pointer went down. `pointerId` tells fingers apart (the mouse is 0); only the first pointer
    /// down while no other is becomes the primary pointer.
    void PointerDown(float x, float y, int pointerId = 0);
    /// A pointer moved (for the mouse also while no button is down).
    void PointerMove(float x, float y, int pointerId = 0);
    void PointerUp(float x, float y, int pointerId = 0);
    void KeyUp(Key key);

    // --- This frame. ---

    /// The primary pointer went down during this frame.
    bool PointerPressed() const { return pressed_; }
    /// The primary pointer is down now, or went down during this frame (a tap that began and ended
    /// within one frame reads pressed, held and released in that frame).
    bool PointerHeld() const { return !withheld_ && !hiddenPress_ && (down_ || pressed_); }
    /// The primary pointer went up during this frame.
    bool PointerReleased() const { return released_; }
    /// Where the primary pointer is, or was last seen, in screen pixels.
    Vec2 PointerPosition() const { return position_; }
    /// The presses and releases of the primary pointer during this frame, in order, with the
    /// position of each (the UI needs them to match a press and a release to one button).
    const std::vector<PointerEvent>& PointerEvents() const { return frameEvents_; }
    bool KeyReleased(Key key) const;
    /// What was fed and turned into this frame's edges, as it was fed, in order (a replay keeps it
    /// and feeds it back to play the same frames again).
    const std::vector<FedInput>& FedThisFrame() const { return applied_; }
    /// Feeds `input` as the Pointer*/KeyUp method of its kind would.
    void Feed(const FedInput& input);
    /// A developer's key (a shortcut that changes the game, such as a new turn): released this
    /// frame and debug keys are on. Off by default, so a player's key presses change nothing.
    bool DebugKeyReleased(Key key) const { return debugKeys_ && KeyReleased(key); }
    /// Turns the developer's keys on or off (the app's --debug-keys; tests that use them).
    void SetDebugKeysEnabled(bool enabled) { debugKeys_ = enabled; }
    bool DebugKeysEnabled() const { return debugKeys_; }

    /// With multi-touch off (the default), fingers that go down while the primary pointer is down
    /// are ignored altogether; with it on they are counted by PointersDown. The primary pointer is
    /// the same either way.
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool MultiTouchEnabled() const { return multiTouch_; }
    /// While withheld, the game's view of the pointer reads nothing (no press, held or release, no
    /// events): something above the game, a full-screen advert, takes it. A press that began while
    /// withheld stays hidden until it ends, so the game never sees half of it.
    void SetPointerWithheld(bool withheld);
    bool PointerWithheld() const { return withheld_; }
    /// The presses and releases of this frame that were kept from the game, for whoever took them.
    const std::vector<PointerEvent>& WithheldPointerEvents() const { return withheldEvents_; }

    /// How many pointers are down now (at most 1 with multi-touch off).
    int PointersDown() const { return static_cast<int>(downIds_.size()); }

    /// Step 1 of the frame: this frame's edges from the events fed since the last frame.
    void FrameBegan() override;

private:
    using RawKind = FedInput::Kind;
    using RawEvent = FedInput;

    void Apply(const RawEvent& event);
    void ApplyDown(const RawEvent& event);
    void ApplyMove(const RawEvent& event);
    void ApplyUp(const RawEvent& event);
    bool IsDown(int pointerId) const;

    std::vector<RawEvent> queue_;
    std::vector<RawEvent> applied_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<PointerEvent> withheldEvents_;
    std::vector<int> downIds_;
    std::bitset<kKeyCount> keysReleased_;
    Vec2 position_;
    int primaryId_ = 0;
    bool down_ = false;
    bool pressed_ = false;
    bool released_ = false;
    bool multiTouch_ = false;
    bool withheld_ = false;
    bool hiddenPress_ = false;
    bool debugKeys_ = false;
};

}  // namespace platform
