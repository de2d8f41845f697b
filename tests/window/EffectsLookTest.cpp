// The effects as a player sees them, drawn offscreen: the all-clear fireworks over a cleared field.
// The frames are kept as PNGs in the temporary folder (volley-effects-shots) for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/EventManager.h"
#include "field/BlockManager.h"
#include "platform/engine/Scene.h"
#include "platform/render/FontFile.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "scenes/EffectTemplates.h"
#include "support/GameHarness.h"
#include "window/FieldLook.h"

namespace {

using testing_support::GameHarness;
using testing_support::GameHarnessOptions;
using window_tests::Rgb;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

GameHarnessOptions Options() {
    GameHarnessOptions options;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    // No advert networks: the start-up interstitial would cover the field.
    options.installAdNetworks = [](platform::Engine&) {};
    return options;
}

platform::Image Shot(GameHarness& game, const std::string& name) {
    platform::OffscreenRenderer renderer(kWidth, kHeight, platform::FontFile::Find());
    platform::Image image = renderer.Render(game.Scene());
    const auto folder = std::filesystem::temp_directory_path() / "volley-effects-shots";
    std::filesystem::create_directories(folder);
    platform::PngWriter::Write(image, folder / (name + ".png"));
    return image;
}

/// Pixels that are clearly coloured (far from grey, bright, not the background) in the band of the
/// field between the new line at the top and the dead line, where the fireworks burst.
int VividPixels(const platform::Image& image) {
    const Rgb background = window_tests::Background();
    int vivid = 0;
    for (int y = image.height * 3 / 10; y < image.height * 8 / 10; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = window_tests::PixelAt(image, x, y);
            if (window_tests::Near(p, background, 12)) continue;
            const int high = std::max({p.r, p.g, p.b});
            const int low = std::min({p.r, p.g, p.b});
            if (high >= 150 && high - low >= 60) ++vivid;
        }
    }
    return vivid;
}

TEST(EffectsLook, TheAllClearFireworksBurstOverTheClearedField) {
    GameHarness game(Options());
    game.LoadMainGame();
    game.StepGameSeconds(0.2);
    volley::BlockManager::Instance()->RemoveLastLines(volley::BlockManager::Instance()->GetTotalLine());
    game.Step();
    const int before = VividPixels(Shot(game, "cleared"));

    volley::EventManager::Instance()->QueueEvent(volley::NewTurnEvent{});
    // Three fireworks lit, the third 0.1 s into its burst.
    game.StepGameSeconds(1.6);
    const platform::Image fireworks = Shot(game, "allclear-fireworks");
    EXPECT_GT(VividPixels(fireworks), before + 2000) << "coloured sparks cover the upper field";

    game.StepGameSeconds(volley::kAllClearLifetime);
    EXPECT_LT(VividPixels(Shot(game, "after-fireworks")), before + 200) << "and are gone again";
}

}  // namespace
