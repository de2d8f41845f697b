// The shared widget kit: labels keep a readable contrast on the colours they sit on, buttons are
// large touch targets that a press on their label still reaches, and the notification popup
// closes through its own control.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIElementQuery.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"
#include "scenes/ScreenParts.h"
#include "screens/WidgetKit.h"
#include "support/GameHarness.h"

namespace {

namespace kit = volley::kit;
using platform::Color;

// Undoes the sRGB curve for one channel in 0 to 1, because luminance has to be summed from linear
// light. Very dark values take the straight segment and the rest take the power: 0.5 gives about
// 0.214.
double Linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 keeps
// black from dividing by zero: white on black gives 1.05 / 0.05 = 21, and a colour on itself gives
// 1.
double Contrast(Color a, Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct ContrastCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Color text;
    Color background;
};

class WidgetContrastTest : public ::testing::TestWithParam<ContrastCase> {};

TEST_P(WidgetContrastTest, TextKeepsAtLeastFourAndAHalfToOne) {
    EXPECT_GE(Contrast(GetParam().text, GetParam().background), 4.5);
}

using P = kit::Palette;
// Only the pairs listed here are checked, so a new pairing of colours on a screen needs its own
// row.
INSTANTIATE_TEST_SUITE_P(Palette, WidgetContrastTest,
                         ::testing::Values(ContrastCase{"TextOnPanel", P::kText, P::kPanel},
                                           ContrastCase{"TextOnButton", P::kText, P::kButton},
                                           ContrastCase{"TextOnAccent", P::kTextOnAccent, P::kAccent},
                                           ContrastCase{"CaptionOnPanel", P::kTextDim, P::kPanel},
                                           ContrastCase{"CaptionOnField", P::kTextDim, P::kField},
                                           ContrastCase{"AccentOnPanel", P::kAccent, P::kPanel},
                                           ContrastCase{"GemOnButton", P::kGem, P::kButton}),
                         [](const auto& info) { return std::string(info.param.name); });

class WidgetKitTest : public ::testing::Test {
protected:
    // The scene is built in the body, after the member initialisers have run. Loading from the
    // initialiser list would let the null defaults further down overwrite the pointers the lambda
    // stores.
    WidgetKitTest() {
        game.Load("Widgets", [this](platform::Scene& scene) {
            canvas = &kit::MakeCanvas(scene, "Canvas", 0).Owner();
            // Asks for a height of 60; the touch target test reads back the height the kit really
            // gave.
            button = &kit::MakeButton(scene, *canvas, "Wide", {"Go", "", true},
                                      {{0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 60.0f}});
            button->AddClickHandler([this] { ++clicks; });
            const kit::NotifyPopup made = kit::MakeNotifyPopup(scene, *canvas, "Popup");
            popup = &made.popup;
            message = &made.message;
        });
        game.Step();
    }

    testing_support::GameHarness game;
    platform::SceneObject* canvas = nullptr;
    platform::UIButton* button = nullptr;
    platform::SceneObject* popup = nullptr;
    platform::UIText* message = nullptr;
    int clicks = 0;
};

TEST_F(WidgetKitTest, AButtonIsAtLeastATouchTargetHighAndItsLabelDoesNotHideIt) {
    auto* image = button->Owner().GetComponent<platform::UIImage>();
    EXPECT_GE(image->RectSize().y, kit::kMinButtonHeight);
    const platform::Rect rect = image->ScreenRect();
    const platform::Vec2 centre = (rect.min + rect.max) * 0.5f;
    // The press lands on the label's rectangle, in the middle of the button.
    EXPECT_EQ(platform::UISystem::ButtonAt(game.Scene(), centre), button);
    // Press and release each get a frame of their own, and the count must be exactly 1, so a
    // handler that fired on both would fail.
    game.GetInput().PointerDown(centre.x, centre.y);
    game.Step();
    game.GetInput().PointerUp(centre.x, centre.y);
    game.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetKitTest, TheNotificationPopupStartsHiddenShowsItsMessageOnChildZeroAndClosesItself) {
    EXPECT_FALSE(popup->IsActiveInScene());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Owner().Parent(), popup);
    // The message has to stay the first child: a part added ahf it in the kit fails here.
    EXPECT_EQ(popup->Child(0), &message->Owner());
    message->text = "Hello";
    popup->SetActive(true);
    game.Step();
    ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), "Close"));
    game.Step();
    EXPECT_FALSE(popup->IsActiveInScene());
}

TEST_F(WidgetKitTest, AScreenMissingAPartOfItsNameTableFailsWithTheScreenAndThePartNamed) {
    // Inactive parts count: the popup is authored hidden.
    EXPECT_NO_THROW(volley::RequireParts(game.Scene(), "the test screen", {"Wide", "Popup"}));
    try {
        // The parts are reported in list order: "Wide" is found, "Narrow" is the first one absent,
        // and "Missing" is not mentioned.
        volley::RequireParts(game.Scene(), "the test screen", {"Wide", "Narrow", "Missing"});
        // Reached only if nothing was thrown. An exception of another type passes the catch by and
        // fails the test too.
        FAIL() << "a missing part must fail";
    } catch (const volley::MissingPartError& error) {
        EXPECT_STREQ(error.what(), "the test screen has no part named \"Narrow\"");
    }
}

}  // namespace
