#include "platform/render/SdlTextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace platform {
namespace {

/// The letters' texels in a line that SDL_ttf rendered (32-bit pixels, alpha in the top byte); the
/// whole line when its pixels are of another kind.
TexelRect InkOf(const SDL_Surface& surface) {
    const TexelRect whole{0, 0, surface.w, surface.h};
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&surface)) return whole;
    // The alpha byte of a 32-bit ARGB pixel, as the pixel lies in memory.
    const int alphaByte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 3 : 0;
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    return TexelLayout::Of(pixels + alphaByte, surface.w, surface.h, 4, surface.pitch).ink;
}

/// The line's texels as the memory frame reads them, or none when they are of another kind.
Texels TexelsOf(const SDL_Surface& surface) {
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&surface)) return {};
    Texels texels{static_cast<const std::uint32_t*>(surface.pixels), surface.pitch / 4, surface.w, surface.h};
    texels.white = texels.AllWhite();
    return texels;
}

}  // namespace

SdlTextTextures::SdlTextTextures(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    spare_.reserve(kSpareMost);
    if (!FontAt(32))
        throw std::runtime_error("The font " + fontFile_.string() + " cannot be read: " + TTF_GetError());
}

SdlTextTextures::~SdlTextTextures() {
    for (auto& [key, entry] : textures_) Destroy(entry.text);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font.font);
}

const SdlTextTextures::Font* SdlTextTextures::FontAt(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return &it->second;
    TTF_Font* font = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
    if (!font) return nullptr;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    int capTop = TTF_FontAscent(font);
    if (TTF_GlyphMetrics32(font, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0) capTop = maxY;
    // The surface's top is the font's ascent above the baseline.
    const int capMiddle = TTF_FontAscent(font) - capTop / 2;
    return &fonts_.emplace(pixelSize, Font{font, capMiddle}).first->second;
}

TextTexture SdlTextTextures::Get(const std::string& text, int pixelSize, bool withTexture) {
    auto it = textures_.find(KeyView{text, pixelSize});
    if (it == textures_.end()) {
        const TextTexture made = Make(text, pixelSize);
        if (!made.surface) return {};
        it = Keep(text, pixelSize, made);
    }
    TextTexture& line = it->second.text;
    it->second.lastUsed = frame_;
    if (withTexture && !line.texture && !MakeTexture(line)) return {};
    return line;
}

SdlTextTextures::Map::iterator SdlTextTextures::Keep(const std::string& text, int pixelSize,
                                                     const TextTexture& made) {
    // A new entry leaves the sweep's place as it was.
    if (spare_.empty()) return textures_.emplace(Key{text, pixelSize}, Entry{made, frame_}).first;
    Map::node_type entry = std::move(spare_.back());
    spare_.pop_back();
    entry.key().text.assign(text);  // within the room of the line it held before, mostly
    entry.key().pixelSize = pixelSize;
    entry.mapped() = Entry{made, frame_};
    return textures_.insert(std::move(entry)).position;
}

void SdlTextTextures::Retire(Map::iterator gone) {
    Map::node_type entry = textures_.extract(gone);
    if (spare_.size() < kSpareMost) spare_.push_back(std::move(entry));
}

void SdlTextTextures::MakeSpares(std::size_t count) {
    for (; count > 0 && sparesMade_ < kSpareFirst && spare_.size() < kSpareMost; --count) {
        // Made in the map and taken out again, which is the one way to get an entry alone. No line
        // has size 0, so the key is never one in use.
        const auto [made, added] = textures_.emplace(Key{}, Entry{});
        if (!added) return;
        spare_.push_back(textures_.extract(made));
        ++sparesMade_;
    }
}

TextTexture SdlTextTextures::Make(const std::string& text, int pixelSize) {
    const Font* font = FontAt(pixelSize);
    if (!font) return {};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font->font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    TextTexture out;
    out.width = surface->w;
    out.height = surface->h;
    out.capMiddle = font->capMiddle;
    out.ink = InkOf(*surface);
    out.surface = surface;
    out.texels = TexelsOf(*surface);
    ++made_;
    return out;
}

bool SdlTextTextures::MakeTexture(TextTexture& line) {
    line.texture = SDL_CreateTextureFromSurface(renderer_, line.surface);
    if (!line.texture) return false;
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlTextTextures::Destroy(const TextTexture& text) {
    // A line composed in memory has no texture; SDL would record a null one as an error.
    if (text.texture) SDL_DestroyTexture(text.texture);
    SDL_FreeSurface(text.surface);
}

void SdlTextTextures::EndFrame() {
    ++frame_;
    MakeSpares(kSparePerFrame);
    // At most one look at each entry, wrapping round to the first.
    for (std::size_t looks = std::min(kSweepPerFrame, textures_.size()); looks > 0; --looks) {
        if (sweep_ == textures_.end()) sweep_ = textures_.begin();
        if (frame_ - sweep_->second.lastUsed > kKeepFrames) {
            Destroy(sweep_->second.text);
            Retire(sweep_++);
        } else {
            ++sweep_;
        }
    }
}

}  // namespace platform
