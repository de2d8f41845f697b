/*
 * Holds overlays owned elsewhere as bare pointers and lets them append to one shared vector in
 * turn; AppendTo clears nothing, so a caller that reuses its vector empties it between frames.
 */
#include "platform/render/ScreenOverlays.h"

#include <memory>

#include "platform/engine/Engine.h"

namespace platform {

ScreenOverlays& ScreenOverlays::Install(Engine& engine) {
    if (ScreenOverlays* existing = engine.Get<ScreenOverlays>()) return *existing;
    return engine.AddSubsystem(std::make_unique<ScreenOverlays>());
}

void ScreenOverlays::Add(const ScreenOverlay& overlay) {
    overlays_.push_back(&overlay);
}

void ScreenOverlays::AppendTo(Vec2 screenSize, std::vector<DrawCommand>& out) const {
    for (const ScreenOverlay* overlay : overlays_) overlay->AddDrawCommands(screenSize, out);
}

}  // namespace platform
