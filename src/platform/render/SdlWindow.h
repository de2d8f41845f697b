#pragma once
// The game's window: an SDL window drawn by SDL's renderer, synchronised to the display where the
// driver allows it. As a subsystem it draws and presents the scene in play at the frame's render
// step. Without a GPU (the renderer is Mesa's software rasteriser) the frames are composed in the
// window's own pixels instead, to the same picture, and the rasteriser draws only turned shapes.
//
// The window can be resized and made fullscreen at any time, but a scene keeps the layout it made
// at its start: its frame is drawn scaled to fit the window, with bars, and a new scene is laid out
// for the window as it is then (the engine's Screen is set as each scene loads). Everything is
// drawn at the display's own pixel size, so a high-density display shows no blur.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/Letterbox.h"
#include "platform/engine/Subsystem.h"
#include "platform/engine/Vec2.h"
#include "platform/render/AmbientPace.h"
#include "platform/render/Image.h"
#include "platform/render/SdlHandles.h"

union SDL_Event;

namespace platform {

class SdlPainter;

/// The window or its renderer cannot be opened (no display, say); the message says why.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowSettings {
    std::string title = "Volley";
    /// Size in pixels.
    int width = 540;
    int height = 960;
    /// Wait for the display's refresh at every present.
    bool vsync = true;
    /// The player may resize the window (the game's own window is; a test may want it fixed).
    bool resizable = true;
    std::filesystem::path fontFile;
};

class SdlWindow : public Subsystem {
public:
    /// Opens the window (initialising SDL's video), adds it to `engine` and sets the engine's
    /// Screen to the frame a scene lays itself out for in it. Throws WindowError, or
    /// std::runtime_error when the font cannot be read.
    static SdlWindow& Open(Engine& engine, const WindowSettings& settings);

    SdlWindow(const WindowSettings& settings);
    ~SdlWindow() override;

    /// What the renderer draws on, in pixels (larger than the window's size on a high-density
    /// display).
    Vec2 OutputSize() const;
    /// How the scene in play (laid out for the engine's Screen) sits in the window now; the event
    /// pump maps the pointer through it.
    Letterbox Fit() const;
    /// Fullscreen on the window's display (at the desktop's resolution), or back to the window.
    void ToggleFullscreen();
    /// Sets the window's title (it starts as the settings' title).
    void SetTitle(const std::string& title);
    bool Fullscreen() const;
    /// Whether the window is on screen: shown, and not minimised.
    bool Shown() const;
    /// SDL's id of the window, which its events carry.
    std::uint32_t Id() const;
    /// Resizes the window, in the window's units (a window manager may refuse or change it).
    void Resize(int width, int height);

    /// The display's refresh rate in frames per second (60 when the driver does not say).
    int RefreshRate() const;
    /// Whether presenting waits for the display (otherwise the loop paces itself).
    bool Synchronised() const { return synchronised_; }
    /// The SDL render driver in use ("opengl", "software", ...).
    const std::string& DriverName() const { return driverName_; }

    /// Draws the scene in play and presents it, unless drawing is off, when the frame differs from the one on
    /// screen or the window was shown, uncovered or resized since: a screen where nothing moves is not drawn
    /// again, and costs its loop next to nothing. While presents are deferred, a frame painted (other than
    /// one of ambient motion alone) is handed to the driver and presented by PresentPending or, at the
    /// latest, at the start of the next Draw; a frame left pending is presented first.
    void Draw() override;
    /// Lets Draw leave its frame to be presented later (off at the start): the driver's rasteriser then
    /// draws its pixels while the caller runs the next frame's update, instead of the caller waiting for
    /// them at once. Turning it off presents a frame left pending.
    void SetPresentDeferred(bool deferred);
    /// Presents the frame that the last Draw painted and left pending; nothing when there is none.
    void PresentPending();
    /// Whether a painted frame waits to be presented.
    bool PresentIsPending() const { return presentPending_; }
    /// Whether the last Draw painted and presented (false: the frame on screen was still right).
    bool LastDrawPainted() const { return lastDrawPainted_; }
    /// Whether the last Draw showed a change other than ambient motion (false when it painted
    /// nothing, or only ambient sprites that moved, or the same frame again after a window event).
    bool LastDrawChanged() const;
    /// When a change of ambient sprites alone is shown.
    const AmbientPace& Ambient() const { return ambient_; }
    /// Frames painted and presented since the window opened.
    long long FramesPainted() const { return framesPainted_; }
    /// While off, frames run without being drawn (a replay going through the frames before its
    /// game); the window keeps its last picture. On from the start.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    /// The next scene is laid out for the window's size now: the engine's Screen is set to it.
    void SceneUnloaded() override;
    /// Draws the scene in play again and reads it back before presenting: the last frame.
    Image Capture();
    /// Seconds spent in the last Draw, presenting included.
    double LastDrawSeconds() const { return lastDrawSeconds_; }
    const SdlPainter& Painter() const { return *painter_; }
    /// Whether frames are composed in memory, in the window's own pixels, and shown without the
    /// renderer (see SdlPainter::ComposeInto); on from the start, and only ever, where the
    /// renderer is Mesa's software rasteriser. The next Draw paints.
    void SetComposeInMemory(bool compose);
    /// Whether the frames are composed in memory now (off where the window's pixels cannot be had).
    bool ComposesInMemory() const { return composeInMemory_; }

private:
    void MatchScreen();
    /// Points the painter at the window's pixels while frames are composed in memory (they move
    /// when the window is resized); gives up composing there when they cannot be had.
    void AimPainter();
    /// Shows the frame painted: the window's pixels, or the renderer's.
    void Present();
    /// SDL's event watch: any event of this window means its picture may have to be drawn again.
    static int WatchEvents(void* window, SDL_Event* event);

    // In the order of making; they go in the reverse.
    sdl::VideoSubsystem video_;
    sdl::WindowHandle window_;
    sdl::RendererHandle renderer_;
    std::unique_ptr<SdlPainter> painter_;
    std::string driverName_;
    bool synchronised_ = false;
    double lastDrawSeconds_ = 0.0;
    bool lastDrawPainted_ = false;
    long long framesPainted_ = 0;
    // Set by a window event (shown, exposed, resized, ...): the next Draw paints whatever it finds.
    bool mustPaint_ = true;
    // When the last frame was painted: ambient motion alone is shown at the pace of ambient_.
    std::chrono::steady_clock::time_point lastPaint_{};
    AmbientPace ambient_;
    std::string title_;
    bool drawing_ = true;
    bool presentDeferred_ = false;
    bool softwareRasteriser_ = false;
    bool composeInMemory_ = false;
    bool presentPending_ = false;
    // The driver's glFlush where the renderer draws with GL (none otherwise): it sends the frame's
    // commands to the rasteriser without waiting for them.
    void (*glFlush_)() = nullptr;
};

}  // namespace platform
