#pragma once
// The text of one SDL renderer: the game's font opened at each pixel size in use, and a white
// texture per line of text and size, made when a label first shows that text and kept while it
// is drawn, so that steady frames render no new text.

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/render/SdlHandles.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace platform {

/// A line of text ready to draw, and where its letters sit in it.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    /// From the texture's top to the middle of a capital letter: the point that is centred
    /// on the label's anchor, so that digits sit in the middle of a block.
    int capMiddle = 0;
};

class SdlTextTextures {
public:
    static constexpr long long kKeepFrames = 300;

    /// Opens the font once to check it; throws std::runtime_error when SDL_ttf cannot read it.
    SdlTextTextures(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~SdlTextTextures();
    SdlTextTextures(const SdlTextTextures&) = delete;
    SdlTextTextures& operator=(const SdlTextTextures&) = delete;

    /// `text` at `pixelSize`; an empty texture when SDL cannot render it.
    TextTexture Get(const std::string& text, int pixelSize);
    void EndFrame();

    /// Lines of text rendered so far (every one that was not in the cache).
    long long TexturesMade() const { return made_; }

private:
    struct Font {
        _TTF_Font* font;
        int capMiddle;
    };
    struct Entry {
        TextTexture text;
        long long lastUsed;
    };

    const Font* FontAt(int pixelSize);
    TextTexture Make(const std::string& text, int pixelSize);

    sdl::TtfLibrary ttf_;  // first in, last out: the fonts close before SDL_ttf stops
    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    std::map<int, Font> fonts_;
    std::map<std::pair<std::string, int>, Entry> textures_;
    long long frame_ = 0;
    long long made_ = 0;
};

}  // namespace platform
