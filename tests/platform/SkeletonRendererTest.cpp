// The skeleton on screen: a figure copied from a template draws its slots in slot order where their
// bones stand, follows its animation in game time, and leaves out empty and hidden slots.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/Screen.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/SkeletonRenderer.h"
#include "support/Harness.h"

namespace {

using platform::DrawCommand;
using platform::SceneObject;
using platform::SkeletonAnimation;
using platform::SkeletonRenderer;
using platform::Vec2;

// A 200 x 400 screen showing 10 units of height: 40 pixels a unit, the world's origin at (100, 200).
constexpr int kWidth = 200;
constexpr int kHeight = 400;

// A red body on the root and a blue hand at the end of an arm that swings a quarter turn clockwise
// in 1 s; the hand's slot empties from 0.5 s of "hide".
constexpr const char* kFigure = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "position": [0, 1]}],
  "slots": [
    {"name": "Body", "bone": "root", "attachment": "body", "attachments": [{"name": "body", "picture": "Box", "color": [1, 0, 0, 1]}]},
    {"name": "Hand", "bone": "arm", "attachment": "hand",
     "attachments": [{"name": "hand", "picture": "Box", "position": [0, 1], "color": [0, 0, 1, 1], "size": [0.5, 0.5]}]}
  ],
  "animations": [
    {"name": "swing", "bones": [{"bone": "arm", "rotate": [{"time": 0, "value": 0}, {"time": 1, "value": -90}]}]},
    {"name": "hide", "duration": 1, "slots": [{"slot": "Hand", "attachment": [{"time": 0.5, "name": null}]}]}
  ]
})";

class SkeletonOnScreen : public ::testing::Test {
protected:
    SkeletonOnScreen() {
        platform::Screen::Install(h.GetEngine()).SetSize(kWidth, kHeight);
        platform::Picture box;
        box.size = {1.0f, 1.0f};
        platform::PictureLibrary::Install(h.GetEngine()).Add("Box", box);
        h.Load("Skeleton", [this](platform::Scene& scene) {
            scene.CreateObject("Camera").AddComponent<platform::Camera>();
            figureTemplate = &scene.CreateTemplate("Figure");
            SkeletonRenderer::AddTo(*figureTemplate, platform::SkeletonJson::Read(kFigure, "Figure.json"), 4);
            auto& animation = figureTemplate->AddComponent<SkeletonAnimation>();
            animation.initialAnimation = "swing";
            animation.initialLoop = false;
        });
    }

    SceneObject& Copy(Vec2 at) {
        SceneObject& copy = h.Scene().Instantiate(*figureTemplate, at);
        h.Step(1);
        return copy;
    }

    std::vector<DrawCommand> Commands() { return platform::SceneDrawList::Build(h.Scene()); }

    static Vec2 Centre(const DrawCommand& c) {
        return {c.box.x + c.box.width / 2, c.box.y + c.box.height / 2};
    }

    testing_support::Harness h;
    SceneObject* figureTemplate = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(SkeletonOnScreen, ACopyDrawsItsSlotsInSlotOrderWhereItsBonesStand) {
    EXPECT_TRUE(Commands().empty()) << "the template itself is never drawn";
    Copy({1.0f, 0.0f});
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].color, (platform::Color{1, 0, 0, 1})) << "the body is drawn first, under the hand";
    EXPECT_EQ(commands[1].color, (platform::Color{0, 0, 1, 1}));
    ExpectNear(Centre(commands[0]), {140.0f, 200.0f}, 0.5f);
    // Two units above the figure (arm bone + the hand's place on it), at its drawn size; the swing
    // has just begun.
    ExpectNear(Centre(commands[1]), {140.0f, 120.0f}, 2.0f);
    EXPECT_NEAR(commands[1].box.width, 20.0f, 0.01f);
}

TEST_F(SkeletonOnScreen, TheAnimationMovesTheSlotsInGameTime) {
    SceneObject& figure = Copy({0.0f, 0.0f});
    h.SetSpeed(2.0f);
    h.StepGameSeconds(1.0);
    // A quarter turn clockwise: the hand's place on the arm, one unit along it, now points right of
    // the arm bone, which stands one unit above the root.
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 2u);
    ExpectNear(Centre(commands[1]), {140.0f, 160.0f}, 0.5f);
    EXPECT_NEAR(commands[1].angle, 90.0f, 0.5f) << "the hand turns with its bone";
    EXPECT_NEAR(figure.FindChild("Hand")->Rotation(), -90.0f, 0.5f);
}

TEST_F(SkeletonOnScreen, AnEmptiedSlotAndAHiddenSlotObjectDrawNothing) {
    SceneObject& figure = Copy({0.0f, 0.0f});
    figure.GetComponent<SkeletonAnimation>()->State().SetAnimation(0, "hide", false);
    h.StepGameSeconds(0.6);
    EXPECT_EQ(Commands().size(), 1u);
    figure.GetComponent<SkeletonAnimation>()->State().SetAnimation(0, "swing", false);
    h.Step(1);
    ASSERT_EQ(Commands().size(), 2u);
    figure.GetComponent<SkeletonRenderer>()->SlotObject("Body")->SetActive(false);
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].color, (platform::Color{0, 0, 1, 1}));
}

TEST_F(SkeletonOnScreen, EveryCopyHasAPoseOfItsOwn) {
    SceneObject& first = Copy({-2.0f, 0.0f});
    h.StepGameSeconds(0.5);
    SceneObject& second = Copy({2.0f, 0.0f});
    EXPECT_NE(first.FindChild("Hand"), second.FindChild("Hand"));
    EXPECT_EQ(second.GetComponent<SkeletonRenderer>()->SlotObject("Hand"), second.FindChild("Hand"));
    EXPECT_LT(first.FindChild("Hand")->Rotation(), -40.0f);
    EXPECT_GT(second.FindChild("Hand")->Rotation(), -5.0f);
}

TEST_F(SkeletonOnScreen, ARendererWithoutASkeletonIsCopiedAndDrawsNothing) {
    SceneObject& bare = h.Scene().CreateTemplate("Bare");
    bare.AddComponent<SkeletonRenderer>();
    bare.AddComponent<SkeletonAnimation>().initialAnimation = "swing";
    SceneObject& copy = h.Scene().Instantiate(bare, {0.0f, 0.0f});
    h.Step(2);
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(copy.GetComponent<SkeletonRenderer>()->HasSkeleton());
    EXPECT_EQ(copy.GetComponent<SkeletonRenderer>()->SlotObject("Hand"), nullptr);
    EXPECT_TRUE(h.LogLines().Contains("no skeleton renderer on Bare"));
    EXPECT_EQ(copy.GetComponent<SkeletonAnimation>()->State().GetCurrent(0), nullptr);
}

}  // namespace
