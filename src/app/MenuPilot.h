#pragma once
// The bot's way through the app's screens, for a run of --autoplay that starts at the main menu
// (the game itself is played by Autoplay). It uses the screens with real presses, in a loop that
// lasts as long as the run:
//   1. the level select, and the highest unlocked level; on with the next level while it finishes
//      them, at most kLevelsInARound in a row; a lost level is replayed up to kReplays times;
//   2. home, and the shop: the free-gems video, then a character or, failing that, an accessory
//      that the gems pay for (the cheapest first), and the shop closed again;
//   3. one endless game, which it carries on once with the game-over panel's continue for a video
//      when that is offered, home, and from the top.
// It acts once a screen has settled (its panels have eased in) and never under a full-screen
// advert, whose input is withheld.

#include <string_view>

#include "app/PointerTap.h"
#include "platform/engine/Subsystem.h"

namespace platform {
class UIButton;
}

namespace volley {

class ConfigAssets;
class GameView;

class MenuPilot : public platform::Subsystem {
public:
    static constexpr int kLevelsInARound = 3;
    static constexpr int kReplays = 3;
    /// Frames a screen or an opened panel is left to settle before the next press.
    static constexpr int kSettleFrames = 30;

    /// `view` and `assets` must outlive the pilot.
    MenuPilot(const GameView& view, ConfigAssets& assets) : view_(view), assets_(assets) {}

    void FrameBegan() override;
    void SceneStarted(platform::Scene& scene) override;

private:
    enum class Errand { Levels, Shop, Endless };
    enum class ShopStep { Open, AskForGems, Buy, Close };

    void OnMainMenu();
    void OnLevelSelect();
    void OnGameEnded();
    void InShop();
    /// Presses the shop's buy control of something the gems pay for; false when nothing is.
    bool BuySomething();
    /// The button on the active scene's object `name` while it is shown, or nullptr.
    platform::UIButton* Shown(std::string_view name) const;
    /// Presses `name`'s button; on success the next press waits for the screen to settle.
    bool Press(std::string_view name);

    const GameView& view_;
    ConfigAssets& assets_;
    PointerTap tap_;
    Errand errand_ = Errand::Levels;
    ShopStep shopStep_ = ShopStep::Open;
    int settle_ = kSettleFrames;
    int levelsThisRound_ = 0;
    int replaysLeft_ = kReplays;
    /// This game's continue has been asked for (a refused video leaves the offer up).
    bool continueAsked_ = false;
};

}  // namespace volley
