#pragma once
// The text of one SDL renderer: the game's font opened at each pixel size in use, and a white
// texture per line of text and size (its pixels, and the renderer's texture of them once it draws
// the line), made when a label first shows that text and kept while it is drawn, so that steady
// frames render no new text. A late game keeps a couple of thousand lines (every number a block
// has shown), so the cache is swept a few entries a frame, never walked whole, and a look-up makes
// no copy of its text. The entries the sweep lets go are kept, emptied, and filled again by the
// next new lines, so that a late game's new numbers take no allocation once the cache has reached
// its size.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/MemoryFrame.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/TexelLayout.h"

struct SDL_Renderer;
struct SDL_Surface;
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
    /// The texels that the letters cover (the line's box less the font's empty margins): all of
    /// the line that needs drawing.
    TexelRect ink;
    /// The line as SDL_ttf rendered it, owned by the cache like the texture: its texels, for a
    /// frame composed in memory (empty when its pixels are of another kind).
    SDL_Surface* surface = nullptr;
    Texels texels;
};

class SdlTextTextures {
public:
    /// Frames that a line is kept without being drawn, at the least.
    static constexpr long long kKeepFrames = 300;
    /// Empty entries made over the cache's first frames (not on the way to the first one):
    /// about as many lines as a late game keeps.
    static constexpr std::size_t kSpareFirst = 4096;
    /// Of those, made at the end of each frame.
    static constexpr std::size_t kSparePerFrame = 256;
    /// Emptied entries kept for new lines, at the most.
    static constexpr std::size_t kSpareMost = 4096;
    /// Entries that the end of a frame looks at: a line not drawn for kKeepFrames frames goes within
    /// kKeepFrames + (lines cached) / kSweepPerFrame frames.
    static constexpr std::size_t kSweepPerFrame = 16;

    /// Opens the font once to check it; throws std::runtime_error when SDL_ttf cannot read it.
    SdlTextTextures(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~SdlTextTextures();
    SdlTextTextures(const SdlTextTextures&) = delete;
    SdlTextTextures& operator=(const SdlTextTextures&) = delete;

    /// `text` at `pixelSize`; empty when SDL cannot render it. Its texture is made only when
    /// `withTexture` (a frame composed in memory reads the line's pixels, and in a late game a
    /// block's new number every hit would otherwise cost the renderer a texture).
    TextTexture Get(const std::string& text, int pixelSize, bool withTexture = true);
    /// Ends a frame: looks at the next kSweepPerFrame entries and lets go of those not drawn for
    /// kKeepFrames frames.
    void EndFrame();

    /// Lines of text rendered so far (every one that was not in the cache).
    long long TexturesMade() const { return made_; }
    /// Lines of text in the cache now.
    int Count() const { return static_cast<int>(textures_.size()); }

private:
    struct Font {
        _TTF_Font* font;
        int capMiddle;
    };
    struct Entry {
        TextTexture text;
        long long lastUsed;
    };
    struct Key {
        std::string text;
        int pixelSize;
    };
    /// What a look-up compares: the text without a copy of it.
    struct KeyView {
        std::string_view text;
        int pixelSize;
    };
    struct KeyLess {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.pixelSize}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a);
            const KeyView y = View(b);
            return x.pixelSize != y.pixelSize ? x.pixelSize < y.pixelSize : x.text < y.text;
        }
    };
    using Map = std::map<Key, Entry, KeyLess>;

    const Font* FontAt(int pixelSize);
    /// The line rendered, without its texture.
    TextTexture Make(const std::string& text, int pixelSize);
    /// Gives `line` its texture; false when SDL cannot make it.
    bool MakeTexture(TextTexture& line);
    /// Lets go of a line's texture and surface.
    static void Destroy(const TextTexture& text);
    /// Caches `made` as `text` at `pixelSize`, in a spare entry when there is one.
    Map::iterator Keep(const std::string& text, int pixelSize, const TextTexture& made);
    /// Takes `gone`'s entry out of the cache (its texture already destroyed) and keeps it spare.
    void Retire(Map::iterator gone);
    /// Makes up to `count` more of the first kSpareFirst empty entries.
    void MakeSpares(std::size_t count);

    sdl::TtfLibrary ttf_;  // first in, last out: the fonts close before SDL_ttf stops
    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    std::map<int, Font> fonts_;
    Map textures_;
    std::vector<Map::node_type> spare_;
    // The next entry the sweep looks at; end() starts a pass again from the first.
    Map::iterator sweep_ = textures_.end();
    long long frame_ = 0;
    long long made_ = 0;
    std::size_t sparesMade_ = 0;
};

}  // namespace platform
