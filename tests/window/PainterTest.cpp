// The painter draws a scene's frame into the software surface: shapes where the camera puts them,
// insets, tints, sorting order, rotation, text with its cache, and the UI's button looks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/FontFile.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlPainter.h"
#include "platform/render/SdlTextTextures.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISystem.h"
#include "support/Harness.h"
#include "window/FieldLook.h"

namespace window_tests {
namespace {

using platform::Color;
using platform::Picture;
using platform::PictureShape;
using platform::SceneObject;
using platform::Vec2;

// A 200 x 400 screen with the camera showing 10 units of height: 40 pixels a unit, the world's
// origin at pixel (100, 200).
constexpr int kWidth = 200;
constexpr int kHeight = 400;

class Painter : public ::testing::Test {
protected:
    Painter() {
        platform::UISystem::Install(h.GetEngine());
        platform::Screen::Install(h.GetEngine()).SetSize(kWidth, kHeight);
        auto& pictures = platform::PictureLibrary::Install(h.GetEngine());
        Picture block{
            PictureShape::RoundedRectangle, {1.0f, 1.0f}, {1, 1, 1, 1}, {0.5f, 0.5f}, 0.1f, 0, 0, 0.1f};
        pictures.Add("Block", block);
        Picture square;
        square.size = {1.0f, 1.0f};
        pictures.Add("Square", square);
        Picture ball;
        ball.shape = PictureShape::Circle;
        ball.size = {0.5f, 0.5f};
        pictures.Add("Ball", ball);
        Picture lollipop = ball;  // a round picture turned about its bottom point
        lollipop.size = {1.0f, 1.0f};
        lollipop.pivot = {0.5f, 0.0f};
        pictures.Add("Lollipop", lollipop);
        Picture arrow{PictureShape::Arrow, {0.2f, 2.0f}, {1, 1, 1, 1}, {0.5f, 0.0f}, 0, 0.1f, 0.4f, 0};
        pictures.Add("Arrow", arrow);
        // 120 pixels a side with corners of 20 and an inset of 4: large enough to be drawn as an
        // opaque middle and a blended rim.
        Picture panel{
            PictureShape::RoundedRectangle, {3.0f, 3.0f}, {1, 1, 1, 1}, {0.5f, 0.5f}, 0.5f, 0, 0, 0.1f};
        pictures.Add("Panel", panel);
        h.Load("Paint", [](platform::Scene& scene) {
            scene.CreateObject("Camera").AddComponent<platform::Camera>().backgroundColor = {0, 0, 0, 1};
        });
    }

    platform::SpriteRenderer& Sprite(const char* picture, Vec2 at, Color color = {}, int order = 0) {
        SceneObject& object = h.Scene().CreateObject(picture);
        object.SetPosition(at);
        auto& sprite = object.AddComponent<platform::SpriteRenderer>();
        sprite.picture = picture;
        sprite.color = color;
        sprite.sortingOrder = order;
        return sprite;
    }

    /// `count` text labels of 20 px showing first, first + 1, ...
    std::vector<platform::TextLabel*> NumberLabels(int count, int first) {
        std::vector<platform::TextLabel*> labels;
        for (int i = 0; i < count; ++i) {
            auto& label = h.Scene().CreateObject("Label").AddComponent<platform::TextLabel>();
            label.text = std::to_string(first + i);
            label.fontSize = 20.0f;
            labels.push_back(&label);
        }
        return labels;
    }

    platform::Image Shot() {
        if (!renderer)
            renderer =
                std::make_unique<platform::OffscreenRenderer>(kWidth, kHeight, platform::FontFile::Find());
        return renderer->Render(h.Scene());
    }

    testing_support::Harness h;
    std::unique_ptr<platform::OffscreenRenderer> renderer;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

TEST_F(Painter, ABlockFillsItsCellLessTheInsetWhereTheCameraPutsIt) {
    Sprite("Block", {1.0f, 2.0f}, {1, 0, 0, 1});
    const platform::Image shot = Shot();
    ASSERT_EQ(shot.width, kWidth);
    // World (1, 2) is pixel (140, 120); the cell spans 120..160 and the 4-pixel inset is empty.
    EXPECT_TRUE(Near(PixelAt(shot, 140, 120), kRed, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 126, 120), kRed, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 121, 120), kBlack, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 140, 101), kBlack, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 100, 200), kBlack, 0));
}

TEST_F(Painter, AnOpaqueShapeDrawnAsAFillAndARimIsItsCoverageBlendedOverWhatLiesBelow) {
    // Half of the panel lies over a blue square, half over the black background.
    SceneObject& below = Sprite("Square", {-1.0f, 0.0f}, {0, 0, 1, 1}).Owner();
    below.SetScale({2.0f, 4.0f});
    Sprite("Panel", {0.0f, 0.0f}, {1, 0, 0, 1}, 1);
    const platform::Image shot = Shot();
    // The panel spans pixels 40..160 and 140..260; the square 20..100 and 120..280.
    const std::vector<std::uint8_t> coverage =
        platform::ShapeRaster::Coverage(PictureShape::RoundedRectangle, 120, 120, {20.0f, 0.0f, 0.0f, 4.0f});
    int partly = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            const int c = coverage[static_cast<size_t>(y * 120 + x)];
            partly += c > 0 && c < 255;
            const int blue = x + 40 < 100 ? 255 : 0;
            const Rgb expected{c, 0, blue - (blue * c + 127) / 255};
            ASSERT_TRUE(Near(PixelAt(shot, x + 40, y + 140), expected, 1))
                << "at " << x << "," << y << " of the panel, coverage " << c;
        }
    }
    EXPECT_GT(partly, 100) << "the rim was not tested";
    // The clear, the square and the panel's 112 x 112 pixels without its empty inset.
    EXPECT_EQ(renderer->Painter().LastFramePixels(), kWidth * kHeight + 80 * 160 + 112 * 112);
}

TEST_F(Painter, HigherSortingOrdersCoverLowerOnesWhateverTheCreationOrder) {
    Sprite("Square", {0, 0}, {0, 0, 1, 1}, 1);
    Sprite("Square", {0, 0}, {1, 0, 0, 1}, 0);
    Sprite("Square", {0, 3}, {1, 0, 0, 1}, 0);
    Sprite("Square", {0, 3}, {0, 0, 1, 1}, 0);
    const platform::Image shot = Shot();
    EXPECT_TRUE(Near(PixelAt(shot, 100, 200), kBlue, 0));
    // Equal orders: the later one is drawn over the earlier.
    EXPECT_TRUE(Near(PixelAt(shot, 100, 80), kBlue, 0));
}

TEST_F(Painter, TheRendererColourTintsThePictureAndItsAlphaBlends) {
    Sprite("Square", {0, 0}, {0.5f, 1.0f, 0.0f, 1.0f});
    Sprite("Square", {0, 3}, {1.0f, 1.0f, 1.0f, 0.5f});
    const platform::Image shot = Shot();
    EXPECT_TRUE(Near(PixelAt(shot, 100, 200), Rgb{128, 255, 0}, 1));
    EXPECT_TRUE(Near(PixelAt(shot, 100, 80), Rgb{128, 128, 128}, 2));
}

TEST_F(Painter, ARotatedArrowTurnsAboutItsPivot) {
    auto& arrow = Sprite("Arrow", {0, 0}, {1, 0, 0, 1});
    arrow.Owner().SetRotation(-90.0f);  // anticlockwise degrees: -90 points it to the right
    const platform::Image shot = Shot();
    EXPECT_TRUE(Near(PixelAt(shot, 160, 200), kRed, 0)) << "1.5 units right of the pivot";
    EXPECT_TRUE(Near(PixelAt(shot, 100, 140), kBlack, 0)) << "1.5 units above the pivot";
}

TEST_F(Painter, AFaintlyTurnedBallDrawsTheSamePixelsAsAStraightOne) {
    // Balls pick up a little spin in flight; a turned blit used to flatten their edges.
    auto& ball = Sprite("Ball", {0.3f, 0.7f}, {1, 0, 0, 1});
    const platform::Image straight = Shot();
    ball.Owner().SetRotation(0.21f);
    const platform::Image turned = Shot();
    ASSERT_EQ(turned.rgba.size(), straight.rgba.size());
    EXPECT_TRUE(turned.rgba == straight.rgba);
    EXPECT_GT(ShareNotOf(straight, kBlack, 0), 0.0);
}

TEST_F(Painter, ARoundPictureTurnedAboutAnOffCentrePivotMovesWithTheTurn) {
    auto& circle = Sprite("Lollipop", {0, 0}, {1, 0, 0, 1});
    circle.Owner().SetRotation(-90.0f);
    const platform::Image shot = Shot();
    // Unturned its centre would be half a unit above the pivot; turned, half a unit to the right.
    EXPECT_TRUE(Near(PixelAt(shot, 120, 200), kRed, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 100, 180), kBlack, 0));
}

TEST_F(Painter, TextIsDrawnAtItsLabelAndRenderedOnlyWhenItChanges) {
    SceneObject& object = h.Scene().CreateObject("Label");
    object.SetPosition({0.0f, 2.0f});
    auto& label = object.AddComponent<platform::TextLabel>();
    label.text = "88";
    label.fontSize = 100.0f;  // one unit, 40 pixels
    label.color = {0, 1, 0, 1};
    const platform::Image first = Shot();
    int green = 0;
    int elsewhere = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb p = PixelAt(first, x, y);
            if (p.g < 200 || p.r > 50) continue;
            (std::abs(x - 100) < 30 && std::abs(y - 120) < 20 ? green : elsewhere)++;
        }
    }
    EXPECT_GT(green, 100);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(renderer->Painter().TextTexturesMade(), 1);

    Shot();
    EXPECT_EQ(renderer->Painter().TextTexturesMade(), 1) << "a steady frame rendered text again";
    label.text = "87";
    Shot();
    EXPECT_EQ(renderer->Painter().TextTexturesMade(), 2);
}

TEST_F(Painter, TextNoLongerShownLeavesTheCacheAFewEntriesAFrame) {
    // A late game has shown thousands of numbers: the cache lets go of those not drawn for a while,
    // looking at a few entries at the end of each frame, and keeps the one still on screen.
    using Texts = platform::SdlTextTextures;
    constexpr int kLines = 100;
    std::vector<platform::TextLabel*> labels = NumberLabels(kLines, 1000);
    Shot();
    ASSERT_EQ(renderer->Painter().TextTexturesCached(), kLines);
    for (int i = 1; i < kLines; ++i) labels[static_cast<std::size_t>(i)]->text.clear();
    // Drawn in the first frame, then not in the next kKeepFrames - 1: all are still kept.
    for (long long frame = 1; frame < Texts::kKeepFrames; ++frame) Shot();
    EXPECT_EQ(renderer->Painter().TextTexturesCached(), kLines) << "went before its time";
    Shot();  // now they may go, but only those the sweep looks at in this frame do
    EXPECT_LT(renderer->Painter().TextTexturesCached(), kLines);
    EXPECT_GE(renderer->Painter().TextTexturesCached(), kLines - static_cast<int>(Texts::kSweepPerFrame))
        << "the cache was walked whole";
    const long long pass = (kLines + Texts::kSweepPerFrame - 1) / Texts::kSweepPerFrame;
    for (long long frame = 0; frame < pass; ++frame) Shot();
    EXPECT_EQ(renderer->Painter().TextTexturesCached(), 1) << "the sweep left lines no longer shown";
    const long long made = renderer->Painter().TextTexturesMade();
    Shot();
    EXPECT_EQ(renderer->Painter().TextTexturesMade(), made) << "the line still shown was made again";
}

TEST_F(Painter, LinesThatWentGiveTheirRoomToNewOnesWhichAreFoundAgain) {
    // The entries the sweep lets go are filled again by new lines: each must be found under its new
    // text, and the old text must be gone.
    using Texts = platform::SdlTextTextures;
    constexpr int kLines = 40;
    std::vector<platform::TextLabel*> labels = NumberLabels(kLines, 1000);
    Shot();
    for (int i = 0; i < kLines; ++i) labels[static_cast<std::size_t>(i)]->text = std::to_string(2000 + i);
    const long long pass = (2 * kLines + Texts::kSweepPerFrame - 1) / Texts::kSweepPerFrame;
    for (long long frame = 0; frame <= Texts::kKeepFrames + pass; ++frame) Shot();
    ASSERT_EQ(renderer->Painter().TextTexturesCached(), kLines) << "the first lines are still kept";
    for (int i = 0; i < kLines; ++i) labels[static_cast<std::size_t>(i)]->text = std::to_string(3000 + i);
    long long made = renderer->Painter().TextTexturesMade();
    Shot();
    EXPECT_EQ(renderer->Painter().TextTexturesMade(), made + kLines);
    made = renderer->Painter().TextTexturesMade();
    Shot();
    EXPECT_EQ(renderer->Painter().TextTexturesMade(), made) << "a new line was not found again";
    labels[0]->text = "1000";
    Shot();
    EXPECT_EQ(renderer->Painter().TextTexturesMade(), made + 1) << "a line that went was still found";
}

TEST_F(Painter, AFrameLikeTheLastOneIsNotPaintedAgainAndItsPixelsAreCounted) {
    platform::SpriteRenderer& square = Sprite("Square", {0.0f, 0.0f});  // 40 x 40 pixels
    Sprite("Square", {0.0f, 20.0f});                                    // above the screen
    Shot();
    platform::SdlPainter& painter = renderer->Painter();
    const platform::Letterbox box = platform::Letterbox::Identity({kWidth, kHeight});
    EXPECT_TRUE(painter.PaintIfChanged(h.Scene(), box, false)) << "the first frame";
    EXPECT_EQ(painter.LastFramePixels(), kWidth * kHeight + 40 * 40) << "the clear and the square on screen";
    EXPECT_FALSE(painter.PaintIfChanged(h.Scene(), box, false)) << "nothing changed";
    EXPECT_TRUE(painter.PaintIfChanged(h.Scene(), box, true)) << "asked to";
    square.Owner().SetPosition({0.0f, 5.0f});  // half off the top edge
    EXPECT_TRUE(painter.PaintIfChanged(h.Scene(), box, false)) << "moved";
    EXPECT_EQ(painter.LastFramePixels(), kWidth * kHeight + 40 * 20);
    square.color = {1, 0, 0, 1};
    EXPECT_TRUE(painter.PaintIfChanged(h.Scene(), box, false)) << "another colour";
    EXPECT_FALSE(painter.PaintIfChanged(h.Scene(), box, false));
    const platform::Image shot = renderer->Painter().ReadPixels();
    const Rgb top = PixelAt(shot, 100, 5);
    EXPECT_TRUE(top.r == 255 && top.g == 0 && top.b == 0) << "the last frame painted is the picture";
    EXPECT_TRUE(painter.PaintIfChanged(
        h.Scene(), platform::Letterbox::Fit({kWidth, kHeight}, {kWidth * 2, kHeight}), false))
        << "placed elsewhere in the target";
}

TEST_F(Painter, AMoveOfAmbientSpritesAloneWaitsForTheirRate) {
    platform::SpriteRenderer& decoration = Sprite("Ball", {-1.0f, 0.0f});
    decoration.ambient = true;
    platform::SpriteRenderer& square = Sprite("Square", {1.0f, 0.0f});
    Shot();
    platform::SdlPainter& painter = renderer->Painter();
    const platform::Letterbox box = platform::Letterbox::Identity({kWidth, kHeight});
    ASSERT_TRUE(painter.PaintIfChanged(h.Scene(), box, false, false));
    decoration.Owner().SetPosition({-1.0f, 0.5f});
    EXPECT_FALSE(painter.PaintIfChanged(h.Scene(), box, false, false)) << "only the decoration moved";
    EXPECT_TRUE(painter.PaintIfChanged(h.Scene(), box, false, true)) << "its rate came round";
    EXPECT_TRUE(painter.LastPaintOnlyAmbient());
    EXPECT_TRUE(painter.PaintIfChanged(h.Scene(), box, true, false)) << "asked to";
    EXPECT_TRUE(painter.LastPaintOnlyAmbient()) << "the same frame again is no change";
    decoration.Owner().SetPosition({-1.0f, 1.0f});
    square.Owner().SetPosition({1.0f, 0.5f});
    EXPECT_TRUE(painter.PaintIfChanged(h.Scene(), box, false, false)) << "something else moved with it";
    EXPECT_FALSE(painter.LastPaintOnlyAmbient());
    decoration.Owner().SetActive(false);
    EXPECT_TRUE(painter.PaintIfChanged(h.Scene(), box, false, false)) << "a decoration that goes is a change";
}

TEST_F(Painter, ShapesKeepTheirProportionsOnATallerScreen) {
    platform::Screen::Install(h.GetEngine()).SetSize(1080, 2340);
    Sprite("Ball", {0, 0});
    const auto commands = platform::SceneDrawList::Build(h.Scene());
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_FLOAT_EQ(commands[0].box.width, commands[0].box.height);
    EXPECT_FLOAT_EQ(commands[0].box.height, 0.5f * 2340.0f / 10.0f);
}

TEST_F(Painter, AFrameComposedInMemoryLeavesAShapesTextureToTheRenderer) {
    Sprite("Ball", {0, 0});
    Sprite("Square", {-1.5f, 2.0f}, {0, 0, 1, 1});
    platform::OffscreenRenderer offscreen(kWidth, kHeight, platform::FontFile::Find());
    platform::SdlPainter& painter = offscreen.Painter();
    std::vector<std::uint32_t> frame(static_cast<size_t>(kWidth) * kHeight);
    painter.ComposeInto({frame.data(), kWidth * 4, kWidth, kHeight});
    painter.Paint(h.Scene());
    EXPECT_EQ(painter.ShapeTexturesMade(), 0) << "a frame composed in memory made a texture";
    // The ball's middle at the world's origin, the square's at (-1.5, 2) units.
    EXPECT_EQ(frame[200 * kWidth + 100], 0xFFFFFFFFu);
    EXPECT_EQ(frame[120 * kWidth + 40], 0xFF0000FFu);
    EXPECT_EQ(frame[10 * kWidth + 10], 0xFF000000u);

    painter.ComposeInto({});
    painter.Paint(h.Scene());
    EXPECT_EQ(painter.ShapeTexturesMade(), 2) << "the renderer drew shapes without their textures";
}

TEST_F(Painter, ASpriteNotShownIsLeftOutOfTheFrameWhileItStaysOn) {
    Sprite("Ball", {-1, 0}, {1, 0, 0, 1});
    platform::SpriteRenderer& hidden = Sprite("Ball", {1, 0}, {0, 0, 1, 1});
    hidden.shown = false;
    EXPECT_EQ(platform::SceneDrawList::Build(h.Scene()).size(), 1u);
    EXPECT_TRUE(hidden.IsLive());
    EXPECT_TRUE(Near(PixelAt(Shot(), 140, 200), kBlack, 0)) << "where the hidden ball stands";
    hidden.shown = true;
    EXPECT_EQ(platform::SceneDrawList::Build(h.Scene()).size(), 2u);
    EXPECT_TRUE(Near(PixelAt(Shot(), 140, 200), kBlue, 0));
}

class PainterUI : public Painter {
protected:
    PainterUI() {
        SceneObject& canvasObject = h.Scene().CreateObject("Canvas");
        canvasObject.AddComponent<platform::UICanvas>();
        SceneObject& buttonObject = h.Scene().CreateObject("Button", &canvasObject);
        image = &buttonObject.AddComponent<platform::UIImage>();
        image->color = {0.8f, 0.8f, 0.8f, 1.0f};
        image->size = {400.0f, 200.0f};
        button = &buttonObject.AddComponent<platform::UIButton>();
        h.Step(1);
    }

    Color DrawnColour() {
        const auto commands = platform::SceneDrawList::Build(h.Scene());
        EXPECT_EQ(commands.size(), 1u);
        return commands.empty() ? Color{} : commands[0].color;
    }

    platform::UIImage* image = nullptr;
    platform::UIButton* button = nullptr;
};

TEST_F(PainterUI, AButtonDrawsItsImageDarkerWhilePressedAndFadedWhenNotInteractable) {
    EXPECT_EQ(DrawnColour(), image->color);
    // The reference 1080 x 1920 canvas is scaled to 200 x 400: the button's middle is the screen's.
    h.GetEngine().Get<platform::Input>()->PointerDown(100.0f, 200.0f);
    h.Step(1);
    ASSERT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(DrawnColour().r, 0.8f * platform::SceneDrawList::kPressedShade);
    h.GetEngine().Get<platform::Input>()->PointerUp(100.0f, 200.0f);
    h.Step(1);
    button->interactable = false;
    const Color faded = DrawnColour();
    EXPECT_FLOAT_EQ(faded.r, 0.8f * platform::SceneDrawList::kDisabledShade);
    EXPECT_FLOAT_EQ(faded.a, platform::SceneDrawList::kDisabledShade);
    // A UI image without a picture is a plain panel of its colour, over the world.
    const platform::Image shot = Shot();
    EXPECT_TRUE(Near(PixelAt(shot, 100, 200), Rgb{51, 51, 51}, 1));
}

}  // namespace
}  // namespace window_tests
