#pragma once
// What the platform draws above the scene (adverts, say): sources that add draw commands after the
// scene's own, so the window and the headless screenshots show them the same way.

#include <vector>

#include "platform/engine/Subsystem.h"
#include "platform/engine/Vec2.h"
#include "platform/render/DrawCommand.h"

namespace platform {

/// Something drawn above the scene and its UI.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    /// Appends this frame's commands for a screen of `screenSize` pixels (top-left origin).
    virtual void AddDrawCommands(Vec2 screenSize, std::vector<DrawCommand>& out) const = 0;
};

class ScreenOverlays : public Subsystem {
public:
    /// The engine's overlays, added first if it has none. Call while setting up, not inside a frame.
    static ScreenOverlays& Install(Engine& engine);

    /// Draws `overlay` above the scene from now on, after those added before it. The overlay must
    /// live as long as the engine's subsystems (it is another subsystem, say).
    void Add(const ScreenOverlay& overlay);
    /// Every overlay's commands, in the order they were added.
    void AppendTo(Vec2 screenSize, std::vector<DrawCommand>& out) const;

private:
    std::vector<const ScreenOverlay*> overlays_;
};

}  // namespace platform
