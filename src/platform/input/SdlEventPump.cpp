/*
 * Drains SDL's event queue and turns it into pointer and key feeds for Input, focus changes for
 * the engine, and flags for the caller. Mouse and finger positions take different routes to
 * drawable pixels, then share one step that applies the letterbox and flips y. Pump must run
 * before the frame that is to see the input, because Input makes its edges only when a frame
 * begins. WaitForEvent lets a caller sleep between pumps without taking an event from the queue.
 */
#include "platform/input/SdlEventPump.h"

#include <SDL.h>

#include <chrono>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

/// Fingers are pointers 1 and up; the mouse is 0.
int FingerPointer(SDL_FingerID finger) {
    // Keeping the low 30 bits makes the result fit an int, and adding 1 keeps it clear of the
    // mouse: finger 0 becomes pointer 1, and the highest value possible is 0x40000000.
    return static_cast<int>(finger & 0x3fffffff) + 1;
}

std::optional<Key> GameKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_s:
            return Key::S;
        case SDLK_w:
            return Key::W;
        case SDLK_x:
            return Key::X;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_p:
            return Key::P;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back button
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

/// A point of the drawable (origin top-left) in the frame's screen pixels (origin bottom-left).
Vec2 FromOutput(Vec2 output, const Letterbox& frame) {
    const Vec2 p = frame.ToFrame(output);
    // The flip uses the frame's height, not the window's, so it has to follow ToFrame: in a frame
    // 1000 high, a point 200 below the top comes out at y = 800.
    return {p.x, frame.Frame().y - p.y};
}

/// A window point (origin top-left, in the window's units) in the frame's screen pixels.
Vec2 FromWindow(Uint32 windowId, int x, int y, const Letterbox& frame) {
    const Vec2 output = frame.Output();
    int width = static_cast<int>(output.x);
    int height = static_cast<int>(output.y);
    // When the id names no window, width and height keep the drawable's size and the scale is 1.
    // Otherwise the ratio covers high-density displays: with a window 800 wide and a drawable 1600
    // wide, x = 100 becomes 200.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &width, &height);
    // A window with no width or height would otherwise cause a division by zero.
    const float sx = width > 0 ? output.x / static_cast<float>(width) : 1.0f;
    const float sy = height > 0 ? output.y / static_cast<float>(height) : 1.0f;
    return FromOutput({static_cast<float>(x) * sx, static_cast<float>(y) * sy}, frame);
}

/// A finger's place, given by SDL from 0 to 1 across the touched window, in the frame's pixels.
Vec2 FromTouch(float x, float y, const Letterbox& frame) {
    // Finger positions are already fractions, so the window's own size isn't needed here.
    return FromOutput({x * frame.Output().x, y * frame.Output().y}, frame);
}

/// F11, or Enter (either) with Alt held, pressed rather than held down.
bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    // A held key sends repeated key-down events; without this test the window would switch back
    // and forth for as long as the key is held.
    if (key.repeat) return false;
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_F11) return true;
    return (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

SdlEventPump::SdlEventPump(Engine& engine, Input& input) : engine_(engine), input_(input) {
    // Both hints stop SDL from making mouse events out of touches and touches out of mouse events.
    // Otherwise one tap could arrive twice, as pointer 0 and as a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void SdlEventPump::SetFocus(bool hasFocus) {
    // Several events can report the same change, such as a window losing focus and the app going
    // to the background; the engine is told once. The state is recorded even while forwarding is
    // off, so HasFocus stays current.
    if (hasFocus == hasFocus_) return;
    hasFocus_ = hasFocus;
    if (focusForwarded_) engine_.SetFocus(hasFocus);
}

PumpResult SdlEventPump::Pump(const Letterbox& screen) {
    PumpResult result;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                result.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Leaving before result.input is set means that other mouse buttons don't count as
                // the player's input.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                result.input = true;
                const Vec2 p = FromWindow(e.button.windowID, e.button.x, e.button.y, screen);
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    input_.PointerDown(p.x, p.y, 0);
                } else {
                    input_.PointerUp(p.x, p.y, 0);
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                result.input = true;
                const Vec2 p = FromWindow(e.motion.windowID, e.motion.x, e.motion.y, screen);
                input_.PointerMove(p.x, p.y, 0);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                result.input = true;
                const Vec2 p = FromTouch(e.tfinger.x, e.tfinger.y, screen);
                const int id = FingerPointer(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) input_.PointerDown(p.x, p.y, id);
                if (e.type == SDL_FINGERMOTION) input_.PointerMove(p.x, p.y, id);
                if (e.type == SDL_FINGERUP) input_.PointerUp(p.x, p.y, id);
                break;
            }
            case SDL_KEYDOWN:
                result.input = true;
                if (IsFullscreenToggle(e.key)) result.toggleFullscreen = true;
                break;
            case SDL_KEYUP:
                result.input = true;
                // The game's keys are fed on release only, but pressing or releasing any key,
                // known or not, sets result.input.
                if (auto key = GameKey(e.key.keysym.sym)) input_.KeyUp(*key);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) result.resized = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetFocus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetFocus(true);
                break;
            default:
                break;
        }
    }
    return result;
}

bool SdlEventPump::WaitForEvent(std::chrono::steady_clock::time_point until) {
    // Rounded up, so the wait doesn't end before the deadline: 3.2 ms left waits 4 ms. Rounding
    // down would turn the last fraction of a millisecond into 0 and make a waiting caller spin.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // Without an event, SDL waits on the display's connection itself: input ends the wait at once.
    if (left.count() <= 0) return SDL_PollEvent(nullptr) == 1;
    // A null event pointer makes SDL report an event without removing it, so the next Pump still
    // gets it.
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count())) == 1;
}

}  // namespace platform
