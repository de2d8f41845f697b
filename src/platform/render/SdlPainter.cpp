/*
 * Paints a scene's draw commands, fitted into a letterbox, by one of two routes. With a memory
 * target the frame is composed in memory, and the SDL renderer only rasterises the areas of
 * commands that memory cannot draw, which are then read back into it; otherwise the renderer draws
 * everything. Both routes move each command with Place and find its pixels with PictureTarget or
 * TextTarget, so a picture lands on the same pixels either way. PaintIfChanged also keeps a copy
 * of the painted commands, to pass by a frame that would look the same.
 */
#include "platform/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/SceneDrawList.h"
#include "platform/render/SdlShapeTextures.h"
#include "platform/render/SdlTextTextures.h"

namespace platform {
namespace {

// The clamp keeps the cast in range: 1.2 would otherwise become 306 and wrap to 50. Halves round
// up, so 0.5 gives 127.5 and then 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(float value) {
    return static_cast<int>(std::lround(value));
}

/// `from` moved and scaled from the frame into the target, written over `command` (whose room for
/// its text is kept).
void Place(const DrawCommand& from, const Letterbox& box, DrawCommand& command) {
    command = from;
    // Only the box's corner takes the letterbox's offset. Everything else is a length, the
    // rotation centre too since it counts from that corner, and takes the scale alone. One scale
    // serves both axes, so the angle stays as it is.
    const float scale = box.Scale();
    const Vec2 corner = box.ToOutput({command.box.x, command.box.y});
    command.box = {corner.x, corner.y, command.box.width * scale, command.box.height * scale};
    command.rotationCentre = command.rotationCentre * scale;
    command.pixelSize *= scale;
    command.measures.cornerRadius *= scale;
    command.measures.thickness *= scale;
    command.measures.headLength *= scale;
    command.measures.inset *= scale;
}

/// `part` of a texture drawn texel on pixel into `target`, in the target's pixels.
SDL_Rect Within(const SDL_Rect& target, const TexelRect& part) {
    return {target.x + part.x, target.y + part.y, part.width, part.height};
}

Rgba8 Channels(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

TexelRect ToTexels(const SDL_Rect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

/// Where a picture's texture lands: whole pixels for its size and place, for crisp edges and the
/// same texture for every block of a size wherever it stands.
SDL_Rect PictureTarget(const DrawCommand& command) {
    // Place and size are rounded apart: a box 20.3 wide is 20 pixels wide at x 10.4 and at x 10.6,
    // where rounding its two edges would give 21 and 20. A box thinner than half a pixel still
    // gets one.
    return {Round(command.box.x), Round(command.box.y), std::max(1, Round(command.box.width)),
            std::max(1, Round(command.box.height))};
}

// The angle is in degrees. A full turn of 360 does not count as upright and takes the turned path.
bool Upright(const DrawCommand& command) {
    return std::fabs(command.angle) < 1e-3f;
}

/// Where a line's texture lands: placed by the command's alignment, its capitals' middle on the
/// box's.
SDL_Rect TextTarget(const DrawCommand& command, const TextTexture& text) {
    // A box without width anchors the line at a point: with x at 100 and a text 40 wide, the line
    // starts at 80 when centred, at 100 for Left and at 60 for Right.
    float left = command.box.x + (command.box.width - static_cast<float>(text.width)) * 0.5f;
    if (command.alignment == TextAlignment::Left) left = command.box.x;
    if (command.alignment == TextAlignment::Right)
        left = command.box.x + command.box.width - static_cast<float>(text.width);
    const float middle = command.box.y + command.box.height * 0.5f;
    return {Round(left), Round(middle) - text.capMiddle, text.width, text.height};
}

/// The pixels that `target` turned by `degrees` about `centre` (from its top-left) may cover: its
/// turned corners' bounds, a pixel wider all round, since the rasteriser covers no pixel whose
/// centre lies outside the turned box.
TexelRect TurnedBounds(const SDL_Rect& target, SDL_Point centre, float degrees) {
    // The standard cosine and sine take radians, while commands and SDL turn by degrees.
    const double turn = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const double cx = target.x + centre.x;
    const double cy = target.y + centre.y;
    const double corners[4][2] = {{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}};
    // The bounds start at the rotation centre, so they include it even where it lies outside the
    // box. They may be larger than the turned box but never smaller.
    double minX = cx, maxX = cx, minY = cy, maxY = cy;
    for (const auto& corner : corners) {
        const double dx = target.x + corner[0] * target.w - cx;
        const double dy = target.y + corner[1] * target.h - cy;
        // With y going down, a positive angle turns clockwise, as in SDL_RenderCopyEx. About a
        // centre at the origin, 90 degrees takes the corner (10, 0) to (0, 10) and (0, 20) to
        // (-20, 0).
        const double x = cx + dx * std::cos(turn) - dy * std::sin(turn);
        const double y = cy + dx * std::sin(turn) + dy * std::cos(turn);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Edges at 3.2 and 8.1 give a left of 2 and a right of 10, hence a width of 8.
    const int left = static_cast<int>(std::floor(minX)) - 1;
    const int top = static_cast<int>(std::floor(minY)) - 1;
    return {left, top, static_cast<int>(std::ceil(maxX)) + 1 - left,
            static_cast<int>(std::ceil(maxY)) + 1 - top};
}

// SDL multiplies the texels by these values and keeps them on the texture. A cached texture may
// have been drawn last in another colour, so it is tinted anew before each draw.
void Tint(SDL_Texture* texture, const Color& color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

/// Samples `texture` smoothly or to the nearest texel. A texture blitted upright at its own size
/// lands texel on pixel, where both give the same picture; nearest reads one texel where smooth
/// reads four, and on a software rasteriser that is most of a frame's cost.
void Sample(SDL_Texture* texture, bool smooth) {
    const SDL_ScaleMode wanted = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current = SDL_ScaleModeNearest;
    // The mode is set only when it differs, or when SDL cannot tell what it is.
    if (SDL_GetTextureScaleMode(texture, &current) != 0 || current != wanted)
        SDL_SetTextureScaleMode(texture, wanted);
}

}  // namespace

// The renderer is used but not owned. It must outlive the painter, whose textures belong to it.
SdlPainter::SdlPainter(SDL_Renderer* renderer, const std::filesystem::path& fontFile)
    : renderer_(renderer),
      shapes_(std::make_unique<SdlShapeTextures>(renderer)),
      texts_(std::make_unique<SdlTextTextures>(renderer, fontFile)) {}

// Defaulted here, where both cache classes are complete, as std::unique_ptr needs to delete them.
SdlPainter::~SdlPainter() = default;

long long SdlPainter::TextTexturesMade() const {
    return texts_->TexturesMade();
}
int SdlPainter::TextTexturesCached() const {
    return texts_->Count();
}
long long SdlPainter::ShapeTexturesMade() const {
    return shapes_->TexturesMade();
}

Vec2 SdlPainter::OutputSize() const {
    // The renderer may have another size than the memory target, and the frame is laid out for the
    // target it ends up in.
    if (ComposesInMemory())
        return {static_cast<float>(memoryTarget_.width), static_cast<float>(memoryTarget_.height)};
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlPainter::Paint(const Scene& scene) {
    Paint(scene, Letterbox::Identity(OutputSize()));
}

// This paint leaves no copy in painted_, so the older copy no longer tells what the target shows.
// Forgetting it keeps PaintIfChanged from passing by a frame on a stale comparison.
void SdlPainter::Paint(const Scene& scene, const Letterbox& box) {
    PaintList(list_.Make(scene), SceneDrawList::Background(scene), box);
    paintedAny_ = false;  // the next PaintIfChanged paints whatever it finds
}

namespace {

// Decides whether an unforced frame is painted: None is passed by, Ambient waits until it is due,
// Other is painted at once.
enum class Difference { None, Ambient, Other };

/// How `now` differs from `before`: not at all, only in commands drawn for ambient sprites, or more.
Difference Compare(std::span<const DrawCommand> now, std::span<const DrawCommand> before) {
    // Commands are compared by their place in the list, so one more or one fewer counts as Other
    // even if it is ambient.
    if (now.size() != before.size()) return Difference::Other;
    Difference found = Difference::None;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i] == before[i]) continue;
        // Both sides must be ambient. If only command 2 differs and is ambient in both lists, the
        // answer is Ambient; if command 4 differs too and is not, it is Other.
        if (!now[i].ambient || !before[i].ambient) return Difference::Other;
        found = Difference::Ambient;
    }
    return found;
}

}  // namespace

// Makes the list on every call and returns whether it was painted. A frame passed by leaves the
// kept copy alone, so later frames are still compared with what was last painted, and an ambient
// change held back shows up again once ambientDue is set.
bool SdlPainter::PaintIfChanged(const Scene& scene, const Letterbox& box, bool force, bool ambientDue) {
    const std::span<const DrawCommand> list = list_.Make(scene);
    const Color background = SceneDrawList::Background(scene);
    // Equal commands give equal pixels only on the same background, at the same place and size, in
    // a target of the same size. If one of these differs, the lists are not even compared.
    const bool placed = paintedAny_ && background == paintedBackground_ && box.Offset() == paintedOffset_ &&
                        box.Drawn() == paintedSize_ && OutputSize() == targetSize_;
    const Difference difference =
        placed ? Compare(list, {painted_.data(), paintedCount_}) : Difference::Other;
    // Set before the return below, so it also describes a frame that is passed by. It is true for
    // an unchanged frame as well.
    onlyAmbient_ = difference != Difference::Other;
    if (!force && (difference == Difference::None || (difference == Difference::Ambient && !ambientDue)))
        return false;
    PaintList(list, background, box);
    // The list is a view into list_, valid until its next Make, so it must be copied before
    // another frame is made.
    KeepPainted(list);
    paintedBackground_ = background;
    paintedOffset_ = box.Offset();
    paintedSize_ = box.Drawn();
    targetSize_ = OutputSize();
    paintedAny_ = true;
    return true;
}

void SdlPainter::KeepPainted(std::span<const DrawCommand> list) {
    GrowKeptCommands(painted_, list.size());
    // Element by element: the copies keep the room of the frames before.
    std::copy(list.begin(), list.end(), painted_.begin());
    // painted_ may still hold commands of a longer frame behind these, so this count and not its
    // size bounds the next comparison.
    paintedCount_ = list.size();
}

void SdlPainter::PaintList(std::span<const DrawCommand> list, const Color& background, const Letterbox& box) {
    const Vec2 corner = box.Offset();
    const Vec2 drawn = box.Drawn();
    // At least one pixel each way, so the clip and the fills made from the frame are never empty.
    const SDL_Rect frame{Round(corner.x), Round(corner.y), std::max(1, Round(drawn.x)),
                         std::max(1, Round(drawn.y))};
    // Both counts are per frame: pixels_ for what the renderer draws, composed_ for what is
    // written in memory.
    pixels_ = 0;
    composed_ = 0;
    if (ComposesInMemory()) {
        ComposeInMemory(list, background, box, frame);
    } else {
        ClearAround(frame, background);
        // What reaches past the frame's edge (a ball leaving, a dim drawn large) stays out of the bars.
        DrawWithin(list, box, frame, nullptr);
    }
    // The clip is renderer state that outlasts the frame. Left in place, it would cut the fill in
    // the next ClearAround.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Both caches are told of the frame's end once, on either route, after the last texture has
    // been fetched and drawn.
    shapes_->EndFrame();
    texts_->EndFrame();
}

// Serves both routes. For the screen, background is null because ClearAround has already filled
// the frame, and the whole list is drawn. For an area, the background is filled in first and
// commands that miss the area are skipped.
void SdlPainter::DrawWithin(std::span<const DrawCommand> list, const Letterbox& box, const SDL_Rect& clip,
                            const Color* background) {
    SDL_RenderSetClipRect(renderer_, &clip);
    // The clip is kept as edges for CountPixels, right and bottom exclusive: x 10 and width 30
    // give 10 and 40.
    clipX_ = clip.x;
    clipY_ = clip.y;
    clipRight_ = clip.x + clip.w;
    clipBottom_ = clip.y + clip.h;
    if (background) {
        // Without blending, the fill replaces whatever an earlier frame left in this part of the
        // reused target.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Channel(background->r), Channel(background->g),
                               Channel(background->b), 255);
        CountPixels(clip);
        SDL_RenderFillRect(renderer_, &clip);
    }
    for (const DrawCommand& command : list) {
        // placed_ is a member so that its text keeps its room from one command to the next.
        Place(command, box, placed_);
        // Only the area is drawn: a command that does not reach it is passed by.
        if (background && !RasterisedAreas::Overlap(Bounds(placed_), ToTexels(clip))) continue;
        Draw(placed_);
    }
}

void SdlPainter::ComposeInMemory(std::span<const DrawCommand> list, const Color& background,
                                 const Letterbox& box, const SDL_Rect& frame) {
    memory_.Begin(memoryTarget_);
    // True when some of the target lies outside the frame: a frame of 1000 x 600 at y 100 in a
    // target of 1000 x 800 leaves 100 rows above and below.
    const bool barsShow = frame.x > 0 || frame.y > 0 || frame.x + frame.w < memoryTarget_.width ||
                          frame.y + frame.h < memoryTarget_.height;
    memory_.Clear(Channels(barsShow ? Color{0.0f, 0.0f, 0.0f, 1.0f} : background));
    if (barsShow) memory_.Fill(ToTexels(frame), Channels(background));
    // From here on commands stay out of the bars, as the renderer's clip ensures on the other
    // route.
    memory_.SetClip(ToTexels(frame));
    areas_.Clear(ToTexels(frame));
    for (const DrawCommand& command : list) {
        Place(command, box, placed_);
        // Later commands are still composed over the place of one that memory cannot draw. The
        // order comes right afterwards, since RasteriseAreas redraws each such area from the
        // background up with all commands that reach it and overwrites what was composed there.
        if (!DrawInMemory(placed_)) areas_.Add(Bounds(placed_));
    }
    composed_ = memory_.PixelsWritten();
    if (!areas_.Empty()) RasteriseAreas(list, box, background);
}

void SdlPainter::RasteriseAreas(std::span<const DrawCommand> list, const Letterbox& box,
                                const Color& background) {
    SDL_Texture* target = AreaTarget();
    // If the target cannot be had or set, the frame stays as memory composed it, without the
    // commands left to the renderer.
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) return;
    for (const TexelRect& area : areas_)
        DrawWithin(list, box, {area.x, area.y, area.width, area.height}, &background);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The first read waits for the rasteriser to draw every area; the others only read.
    for (const TexelRect& area : areas_) {
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        // The pitch is in bytes, so the row is found on a byte pointer and the column then added
        // in pixels: with a pitch of 4096, the area at (8, 2) starts 8192 + 32 bytes in.
        std::uint32_t* into =
            reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(memoryTarget_.pixels) +
                                             static_cast<std::ptrdiff_t>(area.y) * memoryTarget_.pitch) +
            area.x;
        // Given the whole frame's pitch, SDL writes each row of the area straight to its place and
        // leaves the pixels beside it alone. The format is the one that ReadMemory unpacks.
        SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, into, memoryTarget_.pitch);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
}

// The texture is as large as the whole memory target, so an area has the same coordinates in both.
// It is kept between frames and remade when the size changes, or tried again if it could not be
// made.
SDL_Texture* SdlPainter::AreaTarget() {
    if (!areaTarget_ || areaTargetWidth_ != memoryTarget_.width ||
        areaTargetHeight_ != memoryTarget_.height) {
        areaTarget_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            memoryTarget_.width, memoryTarget_.height));
        areaTargetWidth_ = memoryTarget_.width;
        areaTargetHeight_ = memoryTarget_.height;
    }
    return areaTarget_.get();
}

// Built on the same target functions as the drawing, so that an area covers all that its command
// paints. Text that would draw nothing gives an empty rectangle.
TexelRect SdlPainter::Bounds(const DrawCommand& command) {
    switch (command.kind) {
        case DrawKind::Fill:
            return ToTexels(PictureTarget(command));
        case DrawKind::Picture: {
            const SDL_Rect target = PictureTarget(command);
            if (Upright(command)) return ToTexels(target);
            return TurnedBounds(target, {Round(command.rotationCentre.x), Round(command.rotationCentre.y)},
                                command.angle);
        }
        case DrawKind::Text: {
            const int size = Round(command.pixelSize);
            if (size < 1) return {};
            const TextTexture text = texts_->Get(command.text, size, false);
            if (!text.surface) return {};
            return ToTexels(TextTarget(command, text));
        }
    }
    return {};
}

// True means the command is dealt with, even if there was nothing to draw. False means nothing was
// written and the renderer has to draw it: a turned picture, or a text that has a surface but no
// texels.
bool SdlPainter::DrawInMemory(const DrawCommand& command) {
    switch (command.kind) {
        case DrawKind::Fill:
            memory_.BlendFill(ToTexels(PictureTarget(command)), Channels(command.color));
            return true;
        case DrawKind::Picture: {
            if (!Upright(command)) return false;
            const SDL_Rect target = PictureTarget(command);
            const ShapeTexture shape =
                shapes_->Get(command.shape, target.w, target.h, command.measures, false);
            if (shape.texels.Empty()) return true;  // nothing drawn, as on the renderer
            const TexelRect& ink = shape.layout.ink;
            // Only the inked part is copied. It counts from the texture's top-left, so ink at (2,
            // 3) of a target at (100, 50) lands at (102, 53).
            memory_.Copy(shape.texels, ink, target.x + ink.x, target.y + ink.y, Channels(command.color));
            return true;
        }
        case DrawKind::Text: {
            const int size = Round(command.pixelSize);
            if (size < 1) return true;
            const TextTexture text = texts_->Get(command.text, size, false);
            if (!text.surface) return true;  // nothing drawn, as on the renderer
            if (text.texels.Empty()) return false;
            const SDL_Rect target = TextTarget(command, text);
            memory_.Copy(text.texels, text.ink, target.x + text.ink.x, target.y + text.ink.y,
                         Channels(command.color));
            return true;
        }
    }
    return false;
}

void SdlPainter::CountPixels(const SDL_Rect& target) {
    // Counts only what the clip lets through: a target from 90 to 120 in a clip that ends at 100
    // adds 10 columns. A target outside gives a negative length, and two of those would multiply
    // to a positive area, so each is checked.
    const long long width = std::min(target.x + target.w, clipRight_) - std::max(target.x, clipX_);
    const long long height = std::min(target.y + target.h, clipBottom_) - std::max(target.y, clipY_);
    if (width > 0 && height > 0) pixels_ += width * height;
}

void SdlPainter::ClearAround(const SDL_Rect& frame, const Color& background) {
    const Vec2 output = OutputSize();
    // The same test as in ComposeInMemory, here against the renderer's output.
    const bool barsShow = frame.x > 0 || frame.y > 0 || frame.x + frame.w < Round(output.x) ||
                          frame.y + frame.h < Round(output.y);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // A frame that fills the target is cleared to its background at once: filling it again after
    // a clear to black would paint every pixel of the window twice.
    const Color clear = barsShow ? Color{0.0f, 0.0f, 0.0f, 1.0f} : background;
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderClear(renderer_);
    pixels_ += static_cast<long long>(Round(output.x)) * Round(output.y);
    if (!barsShow) return;
    // With bars, the frame is painted over the clear and counts twice: 1000 x 600 in 1000 x 800
    // makes 800000 + 600000 pixels.
    pixels_ += static_cast<long long>(frame.w) * frame.h;
    SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g), Channel(background.b),
                           255);
    SDL_RenderFillRect(renderer_, &frame);
}

void SdlPainter::Draw(const DrawCommand& command) {
    switch (command.kind) {
        case DrawKind::Picture:
            DrawPicture(command);
            break;
        case DrawKind::Fill:
            DrawFill(command);
            break;
        case DrawKind::Text:
            DrawText(command);
            break;
    }
}

// Draws in one of three ways: a turned picture as a whole smoothed texture, an upright one as a
// single copy of its ink, and an opaque upright one with a large enough solid middle as a plain
// fill with its rim copied around it.
void SdlPainter::DrawPicture(const DrawCommand& command) {
    const SDL_Rect target = PictureTarget(command);
    const ShapeTexture shape = shapes_->Get(command.shape, target.w, target.h, command.measures);
    if (!shape.texture) return;
    Tint(shape.texture, command.color);
    const bool upright = Upright(command);
    Sample(shape.texture, !upright);
    if (!upright) {
        // A turn keeps the area, so the unturned box stands in for the turned one in the count.
        CountPixels(target);
        const SDL_Point centre{Round(command.rotationCentre.x), Round(command.rotationCentre.y)};
        SDL_RenderCopyEx(renderer_, shape.texture, nullptr, &target, command.angle, &centre, SDL_FLIP_NONE);
        return;
    }
    const TexelLayout& layout = shape.layout;
    // Opacity is judged after rounding to a byte, as SDL will see it: an alpha of 0.999 becomes
    // 255 and counts as opaque. A translucent colour must blend with what lies below, which the
    // plain fill does not do.
    if (Channel(command.color.a) < 255 || layout.solid.Area() < kSolidAtLeast) {
        CopyPart(shape.texture, layout.ink, target);
        return;
    }
    // Opaque texels tinted by an opaque colour are that colour whatever lies below: the middle is
    // filled plainly, and only the rim around it is blended.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(command.color.r), Channel(command.color.g),
                           Channel(command.color.b), 255);
    const SDL_Rect solid = Within(target, layout.solid);
    CountPixels(solid);
    SDL_RenderFillRect(renderer_, &solid);
    for (const TexelRect& part : layout.Rim()) CopyPart(shape.texture, part, target);
}

void SdlPainter::CopyPart(SDL_Texture* texture, const TexelRect& part, const SDL_Rect& target) {
    if (part.Empty()) return;
    const SDL_Rect source{part.x, part.y, part.width, part.height};
    // Source and destination have the same size, so nothing is scaled and each texel falls on one
    // pixel.
    const SDL_Rect placed = Within(target, part);
    CountPixels(placed);
    SDL_RenderCopy(renderer_, texture, &source, &placed);
}

void SdlPainter::DrawFill(const DrawCommand& command) {
    // Set on every fill, because DrawPicture and the clearing code leave blending off and a
    // translucent fill would then replace what lies below it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(command.color.r), Channel(command.color.g),
                           Channel(command.color.b), Channel(command.color.a));
    const SDL_Rect target = PictureTarget(command);
    CountPixels(target);
    SDL_RenderFillRect(renderer_, &target);
}

void SdlPainter::DrawText(const DrawCommand& command) {
    const int size = Round(command.pixelSize);
    // A size below half a pixel rounds to 0 and is passed by, as in Bounds and DrawInMemory.
    if (size < 1) return;
    const TextTexture text = texts_->Get(command.text, size);
    if (!text.texture) return;
    Tint(text.texture, command.color);
    const SDL_Rect target = TextTarget(command, text);
    // Text is placed upright at its texture's own size, whatever the command's angle, so the
    // nearest texel is exact.
    Sample(text.texture, false);
    CopyPart(text.texture, text.ink, target);
}

// Returns tightly packed rows of red, green, blue and alpha bytes from whichever target is in use,
// or an empty image if SDL cannot give the size or the pixels.
Image SdlPainter::ReadPixels() const {
    if (ComposesInMemory()) return ReadMemory();
    Image image;
    if (SDL_GetRendererOutputSize(renderer_, &image.width, &image.height) != 0) return {};
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        return {};
    }
    // The screen is opaque whatever the target kept in its alpha.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

Image SdlPainter::ReadMemory() const {
    Image image;
    image.width = memoryTarget_.width;
    image.height = memoryTarget_.height;
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    std::uint8_t* out = image.rgba.data();
    for (int y = 0; y < image.height; ++y) {
        // Rows are found by the pitch, which is in bytes and may exceed four times the width,
        // while the output is written without gaps.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const std::uint8_t*>(memoryTarget_.pixels) +
            static_cast<std::ptrdiff_t>(y) * memoryTarget_.pitch);
        for (int x = 0; x < image.width; ++x, out += 4) {
            // Each pixel is one 32-bit number with alpha on top, and the casts keep the lowest
            // byte: 0xFF336699 gives 0x33, 0x66 and 0x99. The stored alpha is dropped, as in
            // ReadPixels.
            out[0] = static_cast<std::uint8_t>(row[x] >> 16);
            out[1] = static_cast<std::uint8_t>(row[x] >> 8);
            out[2] = static_cast<std::uint8_t>(row[x]);
            out[3] = 255;
        }
    }
    return image;
}

}  // namespace platform
