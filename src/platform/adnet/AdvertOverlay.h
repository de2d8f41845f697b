#pragma once
// Draws what the simulated networks show, above the scene: the banner strip at the top, and the
// full-screen interstitial or video card with its close control (and the video's progress bar).
// The adverts are the studio's own house adverts, made of the render layer's shapes and text.

#include <vector>

#include "platform/render/ScreenOverlays.h"

namespace platform::adnet {

class AdRuntime;

class AdvertOverlay : public ScreenOverlay {
public:
    explicit AdvertOverlay(const AdRuntime& runtime) : runtime_(runtime) {}

    void AddDrawCommands(Vec2 screen, std::vector<DrawCommand>& out) const override;

private:
    void AddBanner(Vec2 screen, std::vector<DrawCommand>& out) const;
    void AddCard(Vec2 screen, std::vector<DrawCommand>& out) const;
    void AddVideoParts(Vec2 screen, std::vector<DrawCommand>& out) const;
    void AddClose(Vec2 screen, std::vector<DrawCommand>& out) const;

    const AdRuntime& runtime_;
};

}  // namespace platform::adnet
