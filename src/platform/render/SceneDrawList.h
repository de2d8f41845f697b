#pragma once
// What a frame of a scene shows, in drawing order, as backend-neutral commands: first the world
// through the main camera (sprite renderers and text labels by sorting order, equal orders in
// creation order), then the UI canvases in their draw order, then
// the engine's screen overlays (adverts) above everything. Buttons change their image's colour:
// darker while pressed, faded while not interactable.

#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/DrawCommand.h"

namespace platform {

class Scene;
class SpriteRenderer;
class TextLabel;
class UIElement;

class SceneDrawList {
public:
    /// Pressed buttons draw their image's colour times this.
    static constexpr float kPressedShade = 0.75f;
    /// Buttons that are not interactable draw their image's colour (and alpha) times this.
    static constexpr float kDisabledShade = 0.5f;

    /// What the screen is cleared with: the main camera's background, black without a camera.
    static Color Background(const Scene& scene);
    /// Every command of the frame, in drawing order, for the scene's screen size.
    static std::vector<DrawCommand> Build(const Scene& scene);
    /// The same, made in this list's own room, which stays for the next frame: a painter that
    /// keeps one draws every frame without allocating. Valid until the next call.
    std::span<const DrawCommand> Make(const Scene& scene);

private:
    struct WorldItem {
        int order;
        // Creation order, which breaks ties of `order`.
        int index;
        const SpriteRenderer* sprite;
        const TextLabel* label;
    };

    std::vector<WorldItem> items_;
    std::vector<UIElement*> elements_;
    // Every command made so far, each keeping its room for text; the first used_ are this frame's.
    std::vector<DrawCommand> commands_;
    std::size_t used_ = 0;
    std::vector<DrawCommand> overlays_;
};

}  // namespace platform
