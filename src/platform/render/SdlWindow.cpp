#include "platform/render/SdlWindow.h"

#include <SDL.h>

#include <chrono>
#include <ctime>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlPainter.h"

namespace platform {
namespace {

/// Small enough for any desktop, large enough for the HUD to stay readable.
constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 320;

[[noreturn]] void Fail(const std::string& what) {
    throw WindowError(what + ": " + SDL_GetError());
}

/// The window, made for OpenGL from the start where the system has it: SDL's OpenGL renderer
/// would otherwise make the window again, and without a GPU that costs the start milliseconds.
sdl::WindowHandle MakeWindow(const WindowSettings& settings) {
    const Uint32 flags =
        SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    for (const Uint32 graphics : {Uint32{SDL_WINDOW_OPENGL}, Uint32{0}}) {
        if (SDL_Window* window =
                SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 settings.width, settings.height, flags | graphics))
            return sdl::WindowHandle(window);
    }
    return {};
}

sdl::RendererHandle MakeRenderer(SDL_Window* window, bool vsync) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // The renderer draws textures, tinted, and fills: the fixed pipeline does that, and its
    // shaders would cost the start their compiling. (An SDL_RENDER_OPENGL_SHADERS set by the
    // player wins over this.)
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync))
        return sdl::RendererHandle(renderer);
    // No usable graphics driver (a plain X server, say): SDL draws in software into the window.
    return sdl::RendererHandle(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync));
}

/// Whether the renderer draws with Mesa's software rasteriser (no GPU), whose rounding a frame
/// composed in memory repeats. Asked of the GL context that SDL's OpenGL renderer made current.
bool DrawsOnSoftwareRasteriser(const std::string& driverName) {
    if (driverName != "opengl") return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name && std::string(reinterpret_cast<const char*>(name)).find("llvmpipe") != std::string::npos;
}

}  // namespace

SdlWindow& SdlWindow::Open(Engine& engine, const WindowSettings& settings) {
    SdlWindow& window = engine.AddSubsystem(std::make_unique<SdlWindow>(settings));
    window.MatchScreen();
    return window;
}

SdlWindow::SdlWindow(const WindowSettings& settings) {
    // Each step's guard gives back what was taken if a later step throws.
    window_ = MakeWindow(settings);
    if (!window_) Fail("Cannot open a window");
    SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
    renderer_ = MakeRenderer(window_.get(), settings.vsync);
    if (!renderer_) Fail("Cannot draw in the window");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    driverName_ = info.name ? info.name : "";
    synchronised_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    painter_ = std::make_unique<SdlPainter>(renderer_.get(), settings.fontFile);
    // Without a GPU, the rasteriser's cost is in each draw: frames are composed in memory.
    softwareRasteriser_ = DrawsOnSoftwareRasteriser(driverName_);
    composeInMemory_ = softwareRasteriser_;
    if (driverName_.rfind("opengl", 0) == 0)
        glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    SDL_AddEventWatch(&SdlWindow::WatchEvents, this);
    Log::Info("window: " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
              ", renderer " + driverName_ + (synchronised_ ? ", vsync" : "") +
              (composeInMemory_ ? ", frames composed in memory" : ""));
}

SdlWindow::~SdlWindow() {
    SDL_DelEventWatch(&SdlWindow::WatchEvents, this);
}

int SdlWindow::WatchEvents(void* window, SDL_Event* event) {
    auto* self = static_cast<SdlWindow*>(window);
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(self->window_.get()))
        self->mustPaint_ = true;
    // A render target reset (the driver lost the window's contents) asks for a new picture too.
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        self->mustPaint_ = true;
    return 0;
}

Vec2 SdlWindow::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Letterbox SdlWindow::Fit() const {
    return Letterbox::Fit(Screen::SizeOf(GetEngine()), OutputSize());
}

void SdlWindow::MatchScreen() {
    const Vec2 frame = Letterbox::FrameFor(OutputSize());
    Screen::Install(GetEngine()).SetSize(static_cast<int>(frame.x), static_cast<int>(frame.y));
}

void SdlWindow::SceneUnloaded() {
    MatchScreen();
}

bool SdlWindow::Fullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlWindow::Shown() const {
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    return (flags & SDL_WINDOW_SHOWN) != 0 && (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void SdlWindow::SetTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(window_.get(), title.c_str());
}

void SdlWindow::ToggleFullscreen() {
    const bool to = !Fullscreen();
    if (SDL_SetWindowFullscreen(window_.get(), to ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    Log::Info(to ? "window: fullscreen" : "window: windowed");
}

std::uint32_t SdlWindow::Id() const {
    return SDL_GetWindowID(window_.get());
}

void SdlWindow::Resize(int width, int height) {
    SDL_SetWindowSize(window_.get(), width, height);
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

void SdlWindow::SetComposeInMemory(bool compose) {
    composeInMemory_ = compose && softwareRasteriser_;
    painter_->ComposeInto({});
    mustPaint_ = true;
}

void SdlWindow::AimPainter() {
    if (!composeInMemory_) return;
    // The window's own pixels in memory, shown through the X server's shared memory: the
    // rasteriser's copy of a whole frame costs more than composing it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    const bool fits = surface && !SDL_MUSTLOCK(surface) && surface->format->BytesPerPixel == 4 &&
                      surface->format->Rmask == 0x00FF0000u && surface->format->Gmask == 0x0000FF00u &&
                      surface->format->Bmask == 0x000000FFu;
    if (!fits) {
        Log::Warning(std::string("window: cannot compose frames in memory: ") +
                     (surface ? "its pixels are of another kind" : SDL_GetError()));
        composeInMemory_ = false;
        painter_->ComposeInto({});
        mustPaint_ = true;
        return;
    }
    const FramePixels target{static_cast<std::uint32_t*>(surface->pixels), surface->pitch, surface->w,
                             surface->h};
    const FramePixels before = painter_->MemoryTarget();
    if (target.pixels != before.pixels || target.width != before.width || target.height != before.height)
        mustPaint_ = true;
    painter_->ComposeInto(target);
}

void SdlWindow::Present() {
    if (painter_->ComposesInMemory()) {
        SDL_UpdateWindowSurface(window_.get());
    } else {
        SDL_RenderPresent(renderer_.get());
    }
}

void SdlWindow::SetPresentDeferred(bool deferred) {
    presentDeferred_ = deferred;
    if (!deferred) PresentPending();
}

void SdlWindow::PresentPending() {
    if (!presentPending_) return;
    presentPending_ = false;
    Present();
}

void SdlWindow::Draw() {
    if (!drawing_) return;
    const auto start = std::chrono::steady_clock::now();
    // The frame on screen is the one painted before; what is painted now goes over it.
    PresentPending();
    const std::clock_t cpuStart = std::clock();
    lastDrawPainted_ = true;
    AimPainter();
    const bool ambientDue = ambient_.Due(std::chrono::duration<double>(start - lastPaint_).count());
    bool onlyAmbient = false;
    if (GetEngine().HasActiveScene()) {
        lastDrawPainted_ = painter_->PaintIfChanged(GetEngine().ActiveScene(), Fit(), mustPaint_, ambientDue);
        onlyAmbient = painter_->LastPaintOnlyAmbient();
    }
    if (lastDrawPainted_) {
        lastPaint_ = start;
        ++framesPainted_;
        // Ambient motion alone is presented at once: its pace is set by what a paint costs, the
        // rasteriser's part included.
        if (presentDeferred_ && !onlyAmbient) {
            SDL_RenderFlush(renderer_.get());
            if (glFlush_) glFlush_();
            presentPending_ = true;
        } else {
            Present();
        }
        mustPaint_ = false;
        if (onlyAmbient && cpuStart != static_cast<std::clock_t>(-1))
            ambient_.Painted(static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    }
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool SdlWindow::LastDrawChanged() const {
    return lastDrawPainted_ && !painter_->LastPaintOnlyAmbient();
}

Image SdlWindow::Capture() {
    PresentPending();
    if (!GetEngine().HasActiveScene()) return {};
    AimPainter();
    painter_->Paint(GetEngine().ActiveScene(), Fit());
    Image image = painter_->ReadPixels();
    Present();
    ++framesPainted_;
    return image;
}

}  // namespace platform
