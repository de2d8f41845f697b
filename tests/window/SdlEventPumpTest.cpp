// SDL's events reach the platform: mouse and fingers as pointers in bottom-left pixels, the game's
// keys, focus changes once each to the engine, and the window's close to the caller.

#include <gtest/gtest.h>

// The test pushes SDL events of its own; only platform sources include SDL otherwise.
#include <SDL2/SDL.h>

#include <chrono>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Letterbox.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEventPump.h"
#include "support/Harness.h"

namespace {

using platform::Vec2;

// Width and height differ, so swapping them in a conversion shows in the results. The height is
// also what a y from the top is taken from: 100 down becomes 600 - 100 = 500 up.
const Vec2 kScreen{300.0f, 600.0f};

// Keeps each call in order instead of the latest state, so a change reported twice shows as an
// extra entry.
class FocusRecorder : public platform::ComponentOf<FocusRecorder> {
public:
    std::vector<bool> changes;

protected:
    void FocusChanged(bool hasFocus) override { changes.push_back(hasFocus); }
};

// SDL's event queue belongs to the whole process, so the fixture starts the subsystem and empties
// the queue for each test. Events go in with Push and are seen by the input only once the pump has
// run and a frame has been stepped.
class EventPump : public ::testing::Test {
protected:
    // The checks here are EXPECT because gtest's ASSERT returns from the function, which a
    // constructor does not allow.
    EventPump() {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events left by an earlier test, or queued while SDL started, would otherwise be pumped
        // as if this test had pushed them.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input = &platform::Input::Install(h.GetEngine());
        h.Load("Pump", [this](platform::Scene& scene) {
            recorder = &scene.CreateObject("Recorder").AddComponent<FocusRecorder>();
        });
        h.Step(1);
        pump = std::make_unique<platform::SdlEventPump>(h.GetEngine(), *input);
    }
    // SDL counts the starts of a subsystem, so this undoes only the constructor's own start.
    ~EventPump() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // SDL copies the event into its queue, so the address of a parameter is enough and callers may
    // change and push the same event again. A result of 0 means that a filter dropped the event,
    // so only 1 passes. A failed ASSERT leaves this function but not the test that called it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Fills the button member of the event union whatever the type. A motion event made here still
    // works, because SDL2 keeps x and y at the same offsets in its motion and button events.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, and not in
    // pixels as for the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    // The event's data fields stay zero, so a size change made here carries no new size.
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    /// Pumps and runs one frame, so the input shows this frame's edges.
    platform::PumpResult PumpFrame() {
        // The pump has to go before the step: events pumped after it would show only in the next
        // frame.
        const platform::PumpResult result = pump->Pump(kScreen);
        h.Step(1);
        return result;
    }

    // Members are destroyed in reverse order, so the pump goes before the harness whose engine it
    // was built with.
    testing_support::Harness h;
    platform::Input* input = nullptr;
    FocusRecorder* recorder = nullptr;
    std::unique_ptr<platform::SdlEventPump> pump;
};

TEST_F(EventPump, TheMouseIsThePrimaryPointerWithItsYFlippedToTheBottom) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 30, 100));
    PumpFrame();
    EXPECT_TRUE(input->PointerPressed());
    EXPECT_EQ(input->PointerPosition(), (Vec2{30.0f, 500.0f}));

    // The motion's button state is left at zero, so the pointer counts as held because of the
    // earlier press and not because of this event.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 40;
    move.motion.y = 50;
    Push(move);
    PumpFrame();
    EXPECT_TRUE(input->PointerHeld());
    EXPECT_EQ(input->PointerPosition(), (Vec2{40.0f, 550.0f}));

    Push(Mouse(SDL_MOUSEBUTTONUP, 40, 50));
    PumpFrame();
    EXPECT_TRUE(input->PointerReleased());
}

TEST_F(EventPump, AFingerIsAPointerPlacedAcrossTheScreen) {
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    PumpFrame();
    EXPECT_TRUE(input->PointerPressed());
    // 0.5 x 300 = 150 across; 0.25 from the top is 0.75 from the bottom, and 0.75 x 600 = 450.
    EXPECT_EQ(input->PointerPosition(), (Vec2{150.0f, 450.0f}));
    Push(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    PumpFrame();
    EXPECT_TRUE(input->PointerReleased());
}

TEST_F(EventPump, MouseEventsMadeUpFromTouchesAreIgnored) {
    // SDL marks the mouse events it makes from touches with this id. The finger's own event
    // already gives a pointer, so counting both would press twice for one touch.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 30, 100, SDL_TOUCH_MOUSEID));
    PumpFrame();
    EXPECT_FALSE(input->PointerPressed());
}

TEST_F(EventPump, TheGameKeysArriveOnRelease) {
    // No key-down is pushed first: a release has to count by itself. Both releases are pumped in
    // one frame, and W, which was not pushed, shows that they do not spill over to other keys.
    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_s;
    Push(key);
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    PumpFrame();
    EXPECT_TRUE(input->KeyReleased(platform::Key::S));
    EXPECT_TRUE(input->KeyReleased(platform::Key::Escape));
    EXPECT_FALSE(input->KeyReleased(platform::Key::W));
}

TEST_F(EventPump, TheMouseIsMappedThroughTheLetterboxIntoTheFrame) {
    // A 300 x 600 frame in a 500 x 600 window: bars of 100 at the sides.
    const platform::Letterbox box = platform::Letterbox::Fit(kScreen, {500.0f, 600.0f});
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 130, 100));
    pump->Pump(box);
    h.Step(1);
    EXPECT_TRUE(input->PointerPressed());
    // The scale is 1, so only the left bar comes off: 130 - 100 = 30, and 600 - 100 = 500 from the
    // bottom.
    EXPECT_EQ(input->PointerPosition(), (Vec2{30.0f, 500.0f}));

    // Half the size: everything halves, and a finger across the window lands in the frame too.
    const platform::Letterbox half = platform::Letterbox::Fit(kScreen, {150.0f, 300.0f});
    // At scale 0.5 without bars the mouse is at 15 / 0.5 = 30 and 50 / 0.5 = 100 from the top, so
    // 500 up. The finger is at 75, 75 in the window, which is 150, 150 in the frame, so 450 up.
    Push(Mouse(SDL_MOUSEBUTTONUP, 15, 50));
    Push(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f));
    pump->Pump(half);
    h.Step(1);
    EXPECT_TRUE(input->PointerReleased());
    // The list holds this frame's two events in the order they were pushed, without the press of
    // the frame before. The ASSERT keeps the indexing below within the list.
    ASSERT_EQ(input->PointerEvents().size(), 2u);
    EXPECT_EQ(input->PointerEvents()[0].position, (Vec2{30.0f, 500.0f}));
    EXPECT_EQ(input->PointerEvents()[1].position, (Vec2{150.0f, 450.0f}));
}

TEST_F(EventPump, PArrivesAsThePauseKey) {
    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_p;
    Push(key);
    PumpFrame();
    EXPECT_TRUE(input->KeyReleased(platform::Key::P));
}

// The name becomes the test's suffix, so it has to be unique and made of letters, digits or
// underscores.
struct ToggleCase {
    std::string name;
    SDL_Keycode key;
    Uint16 mod;
    Uint8 repeat;
    bool toggles;
};

class FullscreenKeys : public EventPump, public ::testing::WithParamInterface<ToggleCase> {};

// Alt is set only in the event itself, not in SDL's keyboard state, so the Alt cases pass only if
// the modifier is read from the event.
TEST_P(FullscreenKeys, AskForFullscreenOnThePress) {
    const ToggleCase& c = GetParam();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = c.key;
    key.key.keysym.mod = c.mod;
    key.key.repeat = c.repeat;
    Push(key);
    EXPECT_EQ(PumpFrame().toggleFullscreen, c.toggles);
}

INSTANTIATE_TEST_SUITE_P(Keys, FullscreenKeys,
                         ::testing::Values(ToggleCase{"f11", SDLK_F11, KMOD_NONE, 0, true},
                                           ToggleCase{"altEnter", SDLK_RETURN, KMOD_LALT, 0, true},
                                           ToggleCase{"rightAltKeypadEnter", SDLK_KP_ENTER, KMOD_RALT, 0,
                                                      true},
                                           ToggleCase{"enterAlone", SDLK_RETURN, KMOD_NONE, 0, false},
                                           ToggleCase{"altAlone", SDLK_a, KMOD_LALT, 0, false},
                                           // Holding F11 down toggles once, not at every repeat.
                                           ToggleCase{"heldF11", SDLK_F11, KMOD_NONE, 1, false}),
                         [](const ::testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

// The second loss changes nothing and must not be passed on, while a loss and a gain within one
// pump must both arrive: three events, two entries.
TEST_F(EventPump, FocusChangesReachTheComponentsOnceEach) {
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    PumpFrame();
    EXPECT_EQ(recorder->changes, (std::vector<bool>{false, true}));
}

TEST_F(EventPump, ClosingTheWindowIsReportedAndAResizeToo) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Push(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    const platform::PumpResult result = PumpFrame();
    EXPECT_TRUE(result.quit);
    EXPECT_TRUE(result.resized);
    // The result describes a single pump, so a caller has to act on quit when it is reported; the
    // next pump starts again from false.
    EXPECT_FALSE(PumpFrame().quit);
}

TEST_F(EventPump, InputIsToldApartFromTheWindowsOwnEvents) {
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(PumpFrame().input) << "a window event is not the player's input";
    Push(Mouse(SDL_MOUSEMOTION, 10, 10));
    EXPECT_TRUE(PumpFrame().input);
    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_SPACE;
    Push(key);
    EXPECT_TRUE(PumpFrame().input);
    EXPECT_FALSE(PumpFrame().input) << "nothing came since";
}

TEST_F(EventPump, AWaitEndsForAnEventThatIsWaitingAndLeavesItForThePump) {
    // An hour's wait: a wait that missed the event would stop the test at its time-out.
    const auto anHourOn = std::chrono::steady_clock::now() + std::chrono::hours(1);
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    EXPECT_TRUE(platform::SdlEventPump::WaitForEvent(anHourOn));
    PumpFrame();
    EXPECT_TRUE(input->PointerPressed()) << "the press was left for the pump";
    // The pump has emptied the queue by now, so only the time-out can end this wait.
    const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    EXPECT_FALSE(platform::SdlEventPump::WaitForEvent(past)) << "nothing waits, and the time has come";
}

}  // namespace
