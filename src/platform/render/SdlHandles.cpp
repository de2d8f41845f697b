#include "platform/render/SdlHandles.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

#include "platform/render/DisplayStart.h"
#include "platform/render/SdlWindow.h"

namespace platform::sdl {

void WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}
void RendererDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}
void TextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

VideoSubsystem::VideoSubsystem() {
    // Without a GPU, GL goes through EGL, not GLX: GLX takes in every configuration the X server
    // offers (hundreds, on a virtual one) and SDL makes a throwaway context with it, 25 ms of the
    // start. Such a window shows frames composed in memory, so no frame goes through EGL's
    // present, which sends a software frame over the X socket. SDL reads the hint as its video
    // starts; a player's SDL_VIDEO_X11_FORCE_EGL wins over it.
    if (DisplayStart::SoftwareGlOnly()) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("Cannot start SDL's video: ") + SDL_GetError());
}

VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TtfLibrary::TtfLibrary() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
}

TtfLibrary::~TtfLibrary() {
    TTF_Quit();
}

}  // namespace platform::sdl
