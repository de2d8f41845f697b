// The first game's hint: shown until the first volley leaves, through a press over it (it is no
// pointer target), and never again on the same device.

#include <gtest/gtest.h>

#include "balls/BallList.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/UIElement.h"
#include "scenes/HudLayout.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;
using testing_support::GameHarnessOptions;
using volley::HudNames;

GameHarnessOptions OnDataDir(const std::filesystem::path& dir = {}) {
    GameHarnessOptions options;
    options.installAdNetworks = [](platform::Engine&) {};
    options.dataDir = dir;
    return options;
}

bool HintShown(GameHarness& game) {
    platform::SceneObject* hint = game.Scene().Find(HudNames::kFirstRunHint);
    return hint && hint->IsActiveInScene();
}

TEST(FirstRunHintTest, ShowsUntilTheFirstVolleyAndNeverAgain) {
    GameHarness game(OnDataDir());
    game.LoadMainGame();
    game.Step(2);
    ASSERT_TRUE(HintShown(game)) << "the first game ever shows how to play";
    const platform::Vec2 launch = game.Scene().Find("LaunchPoint")->Position();

    // A bare tap aims nothing: the hint stays.
    game.PressAt(launch + platform::Vec2{0.2f, 1.5f});
    game.ReleaseAt(launch + platform::Vec2{0.2f, 1.5f});
    game.Step(2);
    EXPECT_TRUE(HintShown(game));

    // A drag that starts on the hint's text aims and fires through it.
    const platform::Rect text =
        game.Scene().Find("HintText")->GetComponent<platform::UIElement>()->ScreenRect();
    const platform::Vec2 onText =
        platform::Camera::Main(game.Scene())->ScreenToWorld((text.min + text.max) * 0.5f);
    game.Swipe(onText, onText + platform::Vec2{0.3f, 1.0f});
    ASSERT_TRUE(game.StepUntil([] { return !volley::BallList::Instance()->activeBalls.empty(); }, 1.0));
    game.Step(2);
    EXPECT_FALSE(HintShown(game));
    EXPECT_EQ(game.LogLines().Count("first volley"), 1);
    EXPECT_TRUE(volley::SaveData::HasFiredVolley());

    GameHarness next(OnDataDir(game.DataDir()));
    next.LoadMainGame();
    next.Step(2);
    EXPECT_FALSE(HintShown(next)) << "the next game on this device";
    EXPECT_EQ(next.LogLines().Count("first volley"), 0);
}

}  // namespace
