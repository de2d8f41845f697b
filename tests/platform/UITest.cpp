/*
 * Checks UI layout, hit testing and button clicks by running a scene in a test harness and
 * comparing results with rects and click lists worked out by hand. The fixture installs the UI
 * system, loads a scene with one canvas, and offers helpers that hang images and buttons on it.
 * Pointer input is queued and takes effect when the harness steps a frame, while screen size
 * changes show up in rects at once. Button handlers append their name to a shared list, so a test
 * reads both the number and the order of clicks from it. Expected coordinates are in pixels with y
 * growing upwards, on a 1080 x 1920 screen until a test resizes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIElementQuery.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"
#include "support/Harness.h"

namespace {

using platform::Rect;
using platform::SceneObject;
using platform::UIButton;
using platform::UICanvas;
using platform::UIElement;
using platform::UIElementQuery;
using platform::UIImage;
using platform::UISystem;
using platform::UIText;
using platform::Vec2;

// Compares edge by edge with a tolerance of a thousandth of a pixel, since scaled coordinates are
// float products that need not come out exact.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

class UITest : public ::testing::Test {
protected:
    UITest() {
        // The UI system goes in before the scene loads. The loader fills the two canvas pointers,
        // and their null initialisers have already run by the time this body starts, so they don't
        // overwrite the result.
        UISystem::Install(h.GetEngine());
        h.Load("UI", [this](platform::Scene& s) {
            canvasObject = &s.CreateObject("Canvas");
            canvas = &canvasObject->AddComponent<UICanvas>();
        });
    }

    platform::Input& GetInput() { return *h.GetEngine().Get<platform::Input>(); }
    platform::Screen& GetScreen() { return *h.GetEngine().Get<platform::Screen>(); }

    /// An image pinned at `anchor` with its centre at `position` from it, `size` reference units.
    UIImage& Image(const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   SceneObject* parent = nullptr) {
        // Without a parent the object goes under the fixture's canvas; an element outside any
        // canvas would have no rect.
        SceneObject& object = h.Scene().CreateObject(name, parent ? parent : canvasObject);
        auto& image = object.AddComponent<UIImage>();
        image.SetAnchor(anchor);
        image.SetAnchoredPosition(position);
        image.size = size;
        return image;
    }

    UIButton& Button(const std::string& name, Vec2 position, Vec2 size) {
        UIImage& image = Image(name, {0.5f, 0.5f}, position, size);
        // The button shares its object with the image, which gives it the area that pointer tests
        // hit.
        auto& button = image.Owner().AddComponent<UIButton>();
        // The name is captured by value because the argument is a temporary string that is gone
        // before the handler runs.
        button.AddClickHandler([this, name] { clicks.push_back(name); });
        return button;
    }

    // Steps after each half, so the press and the release are handled in separate frames. Both
    // points are screen pixels.
    void Tap(Vec2 down, Vec2 up) {
        GetInput().PointerDown(down.x, down.y);
        h.Step();
        GetInput().PointerUp(up.x, up.y);
        h.Step();
    }

    testing_support::Harness h;
    SceneObject* canvasObject = nullptr;
    UICanvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

// Width and height are screen pixels; size is the canvas extent in reference units, which is the
// pixel size divided by the scale.
struct CanvasCase {
    int width;
    int height;
    float scale;
    Vec2 size;
};

// The fixture already derives from the test base class, so only the parameter interface is mixed
// in.
class CanvasScale : public UITest, public ::testing::WithParamInterface<CanvasCase> {};

TEST_P(CanvasScale, TheReferenceAreaAlwaysFits) {
    const CanvasCase& c = GetParam();
    GetScreen().SetSize(c.width, c.height);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
    EXPECT_NEAR(canvas->RectSize().x, c.size.x, 1e-3f);
    EXPECT_NEAR(canvas->RectSize().y, c.size.y, 1e-3f);
    ExpectRectNear(canvas->ScreenRect(),
                   {{0, 0}, {static_cast<float>(c.width), static_cast<float>(c.height)}});
}

// The scale is the smaller of width / 1080 and height / 1920. For 1536 x 2048 these are 1.422 and
// 1.067, so 1.067 wins and the canvas is 1440 x 1920 units: the spare width becomes extra room
// instead of cropping the height.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(CanvasCase{1080, 1920, 1.0f, {1080, 1920}},
                                           CanvasCase{540, 960, 0.5f, {1080, 1920}},
                                           CanvasCase{1440, 2560, 1.3333334f, {1080, 1920}},
                                           CanvasCase{1080, 2340, 1.0f, {1080, 2340}},
                                           CanvasCase{1536, 2048, 1.0666667f, {1440, 1920}}));

TEST_F(UITest, ElementsSitOnTheirAnchorsAndScaleWithTheCanvas) {
    // Top-centre, 100 below the top edge, 400 x 120.
    UIImage& top = Image("Score", {0.5f, 1.0f}, {0, -100}, {400, 120});
    // The anchor is at (540, 1920), so the centre is at (540, 1820); half of 400 x 120 either side
    // gives 340 to 740 and 1760 to 1880.
    ExpectRectNear(top.ScreenRect(), {{340, 1760}, {740, 1880}});
    GetScreen().SetSize(540, 960);
    ExpectRectNear(top.ScreenRect(), {{170, 880}, {370, 940}});
    // A taller screen: the element stays at the top edge.
    GetScreen().SetSize(1080, 2340);
    ExpectRectNear(top.ScreenRect(), {{340, 2180}, {740, 2300}});
}

TEST_F(UITest, StretchedChildrenAndScaledParents) {
    UIImage& panel = Image("Panel", {0.5f, 0.5f}, {0, 0}, {600, 400});
    auto& fill = h.Scene().CreateObject("Fill", &panel.Owner()).AddComponent<UIElement>();
    fill.Stretch();
    ExpectRectNear(fill.ScreenRect(), {{240, 760}, {840, 1160}});
    UIImage& corner = Image("Corner", {1, 1}, {0, 0}, {100, 100}, &panel.Owner());
    // With the pivot at its own top right corner, the element lies wholly inside the panel; a
    // centred pivot would leave it half outside.
    corner.pivot = {1, 1};
    ExpectRectNear(corner.ScreenRect(), {{740, 1060}, {840, 1160}});
    // A popup scaled to half about its centre takes its children with it.
    panel.Owner().SetScale({0.5f, 0.5f});
    ExpectRectNear(panel.ScreenRect(), {{390, 860}, {690, 1060}});
    // The panel's top right corner is now at (690, 1060), and the 100 unit child shrinks to 50
    // pixels from there.
    ExpectRectNear(corner.ScreenRect(), {{640, 1010}, {690, 1060}});
    EXPECT_EQ(corner.ScreenScale(), (Vec2{0.5f, 0.5f}));
}

TEST_F(UITest, TextSizeFollowsTheCanvas) {
    auto& text = h.Scene().CreateObject("Label", canvasObject).AddComponent<UIText>();
    text.fontSize = 60;
    EXPECT_FLOAT_EQ(text.ScreenFontSize(), 60);
    GetScreen().SetSize(540, 960);
    EXPECT_FLOAT_EQ(text.ScreenFontSize(), 30);
}

// The object is created at the scene root, so there is no canvas to lay it out against and the
// rect stays at its default value.
TEST_F(UITest, AnElementWithoutACanvasHasNoRectAndIsNeverHit) {
    auto& loose = h.Scene().CreateObject("Loose").AddComponent<UIImage>();
    EXPECT_EQ(loose.Canvas(), nullptr);
    EXPECT_EQ(loose.ScreenRect(), (Rect{}));
    EXPECT_FALSE(UIElementQuery::Any(h.Scene(), {0, 0}));
}

TEST_F(UITest, HitTestReportsTopmostFirst) {
    UIImage& back = Image("Back", {0.5f, 0.5f}, {0, 0}, {800, 800});
    UIImage& front = Image("Front", {0.5f, 0.5f}, {0, 0}, {200, 200});
    // Created after the front image but parented to the back one, so it is drawn with its parent
    // and stays below the front image: the hierarchy decides before creation order does.
    UIImage& child = Image("Child", {0.5f, 0.5f}, {0, 0}, {50, 50}, &back.Owner());
    auto& container = h.Scene().CreateObject("Container", canvasObject).AddComponent<UIElement>();
    container.Stretch();
    auto& upperObject = h.Scene().CreateObject("Upper");
    auto& upper = upperObject.AddComponent<UICanvas>();
    // The higher sort order puts this whole canvas above the fixture's.
    upper.sortOrder = 1;
    auto& popup = h.Scene().CreateObject("Popup", &upperObject).AddComponent<UIImage>();
    popup.size = {100, 100};
    popup.SetAnchoredPosition({300, 0});

    EXPECT_EQ(UIElementQuery::At(h.Scene(), {540, 960}), (std::vector<UIElement*>{&front, &child, &back}));
    // The popup spans x 790 to 890 and the back image 140 to 940, while the front image ends at
    // 640, so x 850 meets just these two.
    EXPECT_EQ(UIElementQuery::At(h.Scene(), {850, 960}), (std::vector<UIElement*>{&popup, &back}));
    EXPECT_EQ(UIElementQuery::Topmost(h.Scene(), {200, 960}), &back);
    // The plain container is not a target; nothing lies outside the back image.
    EXPECT_FALSE(UIElementQuery::Any(h.Scene(), {50, 50}));

    // Turning off the target flag affects this element alone; its child can still be hit.
    back.raycastTarget = false;
    EXPECT_EQ(UIElementQuery::At(h.Scene(), {540, 960}), (std::vector<UIElement*>{&front, &child}));
    front.Owner().SetActive(false);
    back.Owner().SetActive(false);
    EXPECT_TRUE(UIElementQuery::At(h.Scene(), {540, 960}).empty());
    // Draw order runs from bottom to top, the reverse of a hit list. It includes the container,
    // which is no hit target, and leaves out the child because its parent is inactive.
    EXPECT_EQ(UIElementQuery::InDrawOrder(h.Scene()), (std::vector<UIElement*>{&container, &popup}));
}

TEST_F(UITest, APressAndReleaseOnTheButtonClickItOnce) {
    UIButton& ok = Button("Ok", {0, 0}, {200, 100});
    GetInput().PointerDown(540, 960);
    h.Step();
    EXPECT_TRUE(ok.IsPressed());
    EXPECT_EQ(h.GetEngine().Get<UISystem>()->PressedButton(), &ok);
    EXPECT_TRUE(clicks.empty());
    // The release is 20 pixels away from the press but still on the button, so a small drag counts
    // as a click.
    GetInput().PointerUp(560, 970);
    h.Step();
    EXPECT_FALSE(ok.IsPressed());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
    // Further frames without input must not repeat the click.
    h.Step(3);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UITest, ATapWithinOneFrameClicks) {
    Button("Ok", {0, 0}, {200, 100});
    GetInput().PointerDown(540, 960);
    // Both events arrive before a single step, so the press must not be lost when the pointer is
    // already up by the time the frame runs.
    GetInput().PointerUp(540, 960);
    h.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

struct TapCase {
    std::string name;
    Vec2 down;
    Vec2 up;
    bool clicks;
};

class ButtonTaps : public UITest, public ::testing::WithParamInterface<TapCase> {};

// The second button is there to catch a release that would click whatever lies under the pointer;
// an empty list shows that neither button fired.
TEST_P(ButtonTaps, ClickOnlyWhenBothEndsLandOnTheButton) {
    Button("Ok", {0, 0}, {200, 100});
    Button("Other", {0, 300}, {200, 100});
    Tap(GetParam().down, GetParam().up);
    EXPECT_EQ(clicks, GetParam().clicks ? std::vector<std::string>{"Ok"} : std::vector<std::string>{});
}

// The first button covers x 440 to 640 and y 910 to 1010. The point (640, 960) lies exactly on its
// right edge and misses, so the maximum edge is not part of the rect.
INSTANTIATE_TEST_SUITE_P(Taps, ButtonTaps,
                         ::testing::Values(TapCase{"both", {540, 960}, {630, 1000}, true},
                                           TapCase{"releasedOutside", {540, 960}, {540, 500}, false},
                                           TapCase{"pressedOutside", {540, 500}, {540, 960}, false},
                                           TapCase{"releasedOnAnother", {540, 960}, {540, 1260}, false},
                                           TapCase{"edgeOutside", {640, 960}, {640, 960}, false}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

// The larger button below would record a click if the disabled one let the press fall through.
// Direct calls and clicks by name are refused too.
TEST_F(UITest, ANonInteractableButtonNeitherClicksNorLetsThePressThrough) {
    Button("Under", {0, 0}, {400, 400});
    UIButton& locked = Button("Locked", {0, 0}, {200, 100});
    locked.interactable = false;
    Tap({540, 960}, {540, 960});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(locked.Click());
    EXPECT_FALSE(UISystem::ClickButton(h.Scene(), "Locked"));

    locked.interactable = true;
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Locked"}));
}

TEST_F(UITest, TurningInteractableOffBetweenPressAndReleaseCancelsTheClick) {
    UIButton& ok = Button("Ok", {0, 0}, {200, 100});
    GetInput().PointerDown(540, 960);
    h.Step();
    // The flag is changed after the press was accepted, so it has to be tested again at the
    // release.
    ok.interactable = false;
    GetInput().PointerUp(540, 960);
    h.Step();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UITest, APanelOverTheButtonBlocksItAndALabelOnItPassesTheTapOn) {
    UIButton& ok = Button("Ok", {0, 0}, {200, 100});
    auto& label = h.Scene().CreateObject("Label", &ok.Owner()).AddComponent<UIText>();
    // The label fills the button and is drawn over it, yet the button is still the one found.
    label.Stretch();
    EXPECT_EQ(UISystem::ButtonAt(h.Scene(), {540, 960}), &ok);
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks.size(), 1u);

    // Added later as a sibling, the panel is drawn over the button and has no button of its own,
    // so it swallows the tap until it is hidden.
    UIImage& panel = Image("Panel", {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    EXPECT_EQ(UISystem::ButtonAt(h.Scene(), {540, 960}), nullptr);
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks.size(), 1u);
    panel.Owner().SetActive(false);
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks.size(), 2u);
}

// A click by name needs no pointer position, but it returns false for an unknown name or an
// inactive object.
TEST_F(UITest, ClickByNameReachesHiddenButtonsNot) {
    UIButton& ok = Button("Ok", {0, 0}, {200, 100});
    EXPECT_TRUE(UISystem::ClickButton(h.Scene(), "Ok"));
    EXPECT_FALSE(UISystem::ClickButton(h.Scene(), "Nothing"));
    ok.Owner().SetActive(false);
    EXPECT_FALSE(UISystem::ClickButton(h.Scene(), "Ok"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(UITest, HandlersRunInOrderAndOneAddedDuringAClickWaitsForTheNext) {
    UIButton& ok = Button("Ok", {0, 0}, {200, 100});
    ok.AddClickHandler([&] {
        clicks.push_back("second");
        // The count is 2 only during the first click, so the late handler is added once. It runs
        // from the second click on, after the two older ones.
        if (ok.ClickHandlerCount() == 2) ok.AddClickHandler([&] { clicks.push_back("late"); });
    });
    ok.Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "second"}));
    ok.Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "second", "Ok", "second", "late"}));
}

TEST_F(UITest, AButtonHiddenByItsOwnClickIsNotPressedAgain) {
    UIButton& ok = Button("Ok", {0, 0}, {200, 100});
    // The handler deactivates its own button while the click is still being delivered, so the
    // click must finish cleanly and the second tap must find nothing.
    ok.AddClickHandler([&] { ok.Owner().SetActive(false); });
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(ok.IsLive());
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks.size(), 1u);
}

// Handlers may capture things that belong to the original, so a copy starts with none and must be
// given its own; plain settings carry over.
TEST_F(UITest, ACopiedButtonKeepsInteractableButNotTheHandlers) {
    auto& original = h.Scene().CreateTemplate("Template");
    auto& button = original.AddComponent<UIButton>();
    button.interactable = false;
    button.AddClickHandler([] {});
    auto& copy = h.Scene().Instantiate(original, {0, 0}, canvasObject);
    const auto* copied = copy.GetComponent<UIButton>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->interactable);
    EXPECT_EQ(copied->ClickHandlerCount(), 0);
}

}  // namespace
