#include "platform/render/SdlWindow.h"

#include <SDL.h>

#include <chrono>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/SdlPainter.h"

namespace platform {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw WindowError(what + ": " + SDL_GetError());
}

SDL_Renderer* MakeRenderer(SDL_Window* window, bool vsync) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync))
        return renderer;
    // No usable graphics driver (a plain X server, say): SDL draws in software into the window.
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync);
}

}  // namespace

SdlWindow& SdlWindow::Open(Engine& engine, const WindowSettings& settings) {
    return engine.AddSubsystem(std::make_unique<SdlWindow>(settings));
}

SdlWindow::SdlWindow(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("Cannot start SDL's video");
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("Cannot open a window");
    }
    renderer_ = MakeRenderer(window_, settings.vsync);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("Cannot draw in the window");
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    driverName_ = info.name ? info.name : "";
    synchronised_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    try {
        painter_ = std::make_unique<SdlPainter>(renderer_, settings.fontFile);
    } catch (...) {
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    Log::Info("window: " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
              ", renderer " + driverName_ + (synchronised_ ? ", vsync" : ""));
}

SdlWindow::~SdlWindow() {
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlWindow::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

void SdlWindow::Draw() {
    const auto start = std::chrono::steady_clock::now();
    if (GetEngine().HasActiveScene()) painter_->Paint(GetEngine().ActiveScene());
    SDL_RenderPresent(renderer_);
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Image SdlWindow::Capture() {
    if (!GetEngine().HasActiveScene()) return {};
    painter_->Paint(GetEngine().ActiveScene());
    Image image = painter_->ReadPixels();
    SDL_RenderPresent(renderer_);
    return image;
}

}  // namespace platform
