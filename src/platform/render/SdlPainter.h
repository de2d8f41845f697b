#pragma once
// Draws a scene's frame with an SDL renderer: the same code for the window and for the software
// surface of headless screenshots, so that a headless picture of a state is the same every time.

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Letterbox.h"
#include "platform/render/DrawCommand.h"
#include "platform/render/Image.h"
#include "platform/render/MemoryFrame.h"
#include "platform/render/RasterisedAreas.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/SdlHandles.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct TexelRect;
class Scene;
class SdlShapeTextures;
class SdlTextTextures;

class SdlPainter {
public:
    /// Draws with `renderer` (not owned; it must outlive the painter) and the font in `fontFile`.
    /// Throws std::runtime_error when the font cannot be read.
    SdlPainter(SDL_Renderer* renderer, const std::filesystem::path& fontFile);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    /// Clears the target and draws the scene's frame into it at the target's own size (nothing is
    /// presented).
    void Paint(const Scene& scene);
    /// Clears the target to black bars and draws the scene's frame through `box`: every shape and
    /// line of text is made at its size in the target, so a scaled frame is as sharp as one drawn
    /// at its own size, and nothing is drawn outside the frame's place.
    void Paint(const Scene& scene, const Letterbox& box);
    /// As Paint, but only when the frame would differ from the last one painted (its commands,
    /// its background or its place), or when `force`; true when it painted. A screen where nothing
    /// moves then costs the making of its list, not its pixels. A frame that differs only in
    /// ambient commands is painted only when `ambientDue` (the caller's slower rate for them).
    bool PaintIfChanged(const Scene& scene, const Letterbox& box, bool force, bool ambientDue = true);
    /// Whether the frame that the last PaintIfChanged painted differed from the one before in ambient
    /// commands alone, or not at all (a paint that was asked for): nothing else on screen changed.
    bool LastPaintOnlyAmbient() const { return onlyAmbient_; }
    /// Pixels that the last painted frame's clear and draws covered (each draw's rectangle within
    /// the frame): the fill a software rasteriser pays, a debug figure. Of a frame composed in
    /// memory, only what the renderer drew: the areas around turned shapes.
    long long LastFramePixels() const { return pixels_; }
    /// Pixels that the last painted frame wrote in memory (its clear included), clipped; 0 when it
    /// was not composed there.
    long long LastFrameComposedPixels() const { return composed_; }

    /// Composes the frames painted from now on in `target` (see MemoryFrame), which is then the
    /// target that the painter's size and ReadPixels are of; a target without pixels goes back to
    /// the renderer's own. The renderer draws only the parts around the commands that memory
    /// cannot draw its way (see RasterisedAreas), off screen, and they are read back into memory.
    /// Only for SDL's OpenGL renderer on Mesa's software rasteriser, whose rounding MemoryFrame
    /// repeats. The renderer's own target at the start.
    void ComposeInto(const FramePixels& target) { memoryTarget_ = target; }
    bool ComposesInMemory() const { return memoryTarget_.pixels != nullptr; }
    const FramePixels& MemoryTarget() const { return memoryTarget_; }
    /// What the target holds now.
    Image ReadPixels() const;

    /// Lines of text and shape textures rendered so far; a steady frame adds to neither.
    long long TextTexturesMade() const;
    /// Lines of text whose textures are kept now.
    int TextTexturesCached() const;
    long long ShapeTexturesMade() const;

    /// The least opaque middle, in pixels, that an opaque shape is drawn in parts for (a plain fill
    /// and the blended rim around it): below it, one blended copy costs less than five draws.
    static constexpr long long kSolidAtLeast = 2048;

private:
    /// Clears the target: black bars around `frame` and the scene's `background` inside it.
    void ClearAround(const SDL_Rect& frame, const Color& background);
    void Draw(const DrawCommand& command);
    /// The target's size in pixels.
    Vec2 OutputSize() const;
    /// What the memory target holds, opaque.
    Image ReadMemory() const;
    void DrawPicture(const DrawCommand& command);
    void DrawFill(const DrawCommand& command);
    void DrawText(const DrawCommand& command);
    /// Copies `part` of `texture`, whose whole lands on `target`, texel on pixel; nothing when the
    /// part is empty.
    void CopyPart(SDL_Texture* texture, const TexelRect& part, const SDL_Rect& target);
    /// Clears, then draws `list` through `box` and ends the frame of the texture caches.
    void PaintList(std::span<const DrawCommand> list, const Color& background, const Letterbox& box);
    /// Draws the commands of `list` that reach `clip` through `box`, with the renderer, clipped to
    /// it; with a `background`, fills `clip` with it first and passes by the commands that do not
    /// reach it (see Bounds).
    void DrawWithin(std::span<const DrawCommand> list, const Letterbox& box, const SDL_Rect& clip,
                    const Color* background);
    /// Clears `frame` and draws `list` in memory, and has the renderer draw the areas around the
    /// commands that memory cannot draw (see RasterisedAreas).
    void ComposeInMemory(std::span<const DrawCommand> list, const Color& background, const Letterbox& box,
                         const SDL_Rect& frame);
    /// Draws the areas of the frame with the renderer, off screen, and reads them back into memory.
    void RasteriseAreas(std::span<const DrawCommand> list, const Letterbox& box, const Color& background);
    /// The pixels that `command` (placed in the target) may cover; empty when it draws none.
    TexelRect Bounds(const DrawCommand& command);
    /// The renderer's off-screen target for the areas, at the memory target's size; null when
    /// SDL cannot make it.
    SDL_Texture* AreaTarget();
    /// Draws `command` (placed in the target) in memory; false when memory cannot draw it.
    bool DrawInMemory(const DrawCommand& command);
    /// Keeps `list` as the last frame painted, over the room of the frames before.
    void KeepPainted(std::span<const DrawCommand> list);
    /// Adds `target`'s part inside the frame being painted to the pixel count.
    void CountPixels(const SDL_Rect& target);

    SDL_Renderer* renderer_;
    // The frame's commands, made again in the same room every frame.
    SceneDrawList list_;
    // The command being drawn, placed in the target.
    DrawCommand placed_;
    // The last frame painted (its first paintedCount_ commands), to tell whether the next one
    // differs; the commands beyond keep their room for text.
    std::vector<DrawCommand> painted_;
    std::size_t paintedCount_ = 0;
    Color paintedBackground_;
    Vec2 paintedOffset_;
    Vec2 paintedSize_;
    Vec2 targetSize_;
    bool paintedAny_ = false;
    bool onlyAmbient_ = false;
    // The frame being painted, in the target's pixels, and what its draws covered.
    int clipX_ = 0, clipY_ = 0, clipRight_ = 0, clipBottom_ = 0;
    long long pixels_ = 0;
    std::unique_ptr<SdlShapeTextures> shapes_;
    std::unique_ptr<SdlTextTextures> texts_;
    // A frame composed in memory: where, and the renderer's target for the areas it draws.
    FramePixels memoryTarget_;
    MemoryFrame memory_;
    RasterisedAreas areas_;
    sdl::TextureHandle areaTarget_;
    int areaTargetWidth_ = 0;
    int areaTargetHeight_ = 0;
    long long composed_ = 0;
};

}  // namespace platform
