// Runtime sets: a set lists each enabled thing once, in the order they came on; the disabler switches
// off all of them (also when one switch-off takes several out) or one drawn from the run's generator,
// and nothing when the set is empty; the monitor's label follows the count from the next frame; the
// sample scene's controls do all this through their buttons and the pointer.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/FontFile.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIElementQuery.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"
#include "samples/RuntimeSet.h"
#include "samples/TestThing.h"
#include "samples/Thing.h"
#include "samples/ThingDisabler.h"
#include "samples/ThingMonitor.h"
#include "samples/ThingRuntimeSet.h"
#include "scenes/GameServices.h"
#include "scenes/RuntimeSetSampleScene.h"
#include "support/GameHarness.h"
#include "support/LayoutCheck.h"

namespace {

using platform::SceneObject;
using testing_support::GameHarness;
using volley::Thing;
using volley::ThingRuntimeSet;

// --- The set on its own. ---

/// A run of operations on a set of four elements, written "+a -b", and the list it leaves.
struct SetCase {
    const char* name;
    const char* operations;
    const char* items;
};

class RuntimeSetOperationsTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(RuntimeSetOperationsTest, ListsEachElementOnceInTheOrderItCameIn) {
    char elements[] = {'a', 'b', 'c', 'd'};
    volley::RuntimeSet<char> set;
    const std::string operations = GetParam().operations;
    for (size_t i = 0; i + 1 < operations.size(); i += 3) {
        char* element = &elements[operations[i + 1] - 'a'];
        if (operations[i] == '+') {
            set.Add(element);
        } else {
            set.Remove(element);
        }
    }
    std::string items;
    for (const char* element : set.Items) items += *element;
    EXPECT_EQ(items, GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Sets, RuntimeSetOperationsTest,
                         ::testing::Values(SetCase{"AddedTwiceIsListedOnce", "+a +a ", "a"},
                                           SetCase{"KeepsTheOrderOfAdding", "+c +a +b ", "cab"},
                                           SetCase{"RemovedFromTheMiddle", "+a +b +c -b ", "ac"},
                                           SetCase{"AddedAgainGoesToTheEnd", "+a +b +c -a +a ", "bca"},
                                           SetCase{"RemovingAnAbsentOneChangesNothing", "+a -d -d ", "a"},
                                           SetCase{"RemovedFromAnEmptySet", "-a ", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Things, the disabler and the monitor in a running scene. ---

class RuntimeSetTest : public ::testing::Test {
protected:
    /// A scene with `count` things "T1".."Tn" on objects of their own, the disabler and the monitor.
    void LoadThings(int count) {
        game.Load("Things", [this, count](platform::Scene& scene) {
            for (int i = 1; i <= count; ++i) AddThing(scene.CreateObject("T" + std::to_string(i)));
            disabler = &scene.CreateObject("Disabler").AddComponent<volley::ThingDisabler>();
            disabler->Set = &set;
            auto& canvas = scene.CreateObject("Canvas").AddComponent<platform::UICanvas>();
            label = &scene.CreateObject("Label", &canvas.Owner()).AddComponent<platform::UIText>();
            monitor = &scene.CreateObject("Monitor").AddComponent<volley::ThingMonitor>();
            monitor->Set = &set;
            monitor->Text = label;
        });
        game.Step();
    }
    Thing& AddThing(SceneObject& object) {
        auto& thing = object.AddComponent<volley::TestThing>();
        // Added to a running scene, it comes on before it has its set: it is switched off and on
        // again with the set in place, as an authored thing comes on.
        thing.SetEnabled(false);
        thing.RuntimeSet = &set;
        thing.SetEnabled(true);
        return thing;
    }
    SceneObject& Object(const char* name) { return *game.Scene().Find(name); }
    Thing* ThingOn(const char* name) { return Object(name).GetComponent<Thing>(); }
    std::vector<Thing*> Things(std::initializer_list<const char*> names) {
        std::vector<Thing*> things;
        for (const char* name : names) things.push_back(ThingOn(name));
        return things;
    }
    int Warnings() {
        int count = 0;
        for (const auto& line : game.LogLines().Lines())
            count += line.level != platform::LogLevel::Information;
        return count;
    }

    // The set outlives the scene: the things leave it as the harness unloads them.
    ThingRuntimeSet set{"ThingRuntimeSet"};
    GameHarness game;
    volley::ThingDisabler* disabler = nullptr;
    volley::ThingMonitor* monitor = nullptr;
    platform::UIText* label = nullptr;
};

TEST_F(RuntimeSetTest, EveryEnabledThingIsInTheSetInTheOrderItCameOn) {
    LoadThings(3);
    EXPECT_EQ(set.Items, Things({"T1", "T2", "T3"}));
}

/// How a case switches thing T1 off and on again.
struct SwitchCase {
    const char* name;
    void (*turn)(Thing& thing, bool on);
};

class ThingSwitchTest : public RuntimeSetTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ThingSwitchTest, AThingOnOffAndOnAgainIsInTheSetOnceAtTheEnd) {
    LoadThings(3);
    Thing& first = *ThingOn("T1");
    GetParam().turn(first, false);
    EXPECT_EQ(set.Items, Things({"T2", "T3"}));
    GetParam().turn(first, true);
    game.Step();
    EXPECT_EQ(set.Items, Things({"T2", "T3", "T1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ThingSwitchTest,
    ::testing::Values(SwitchCase{"ItsObject", [](Thing& t, bool on) { t.Owner().SetActive(on); }},
                      SwitchCase{"TheComponent", [](Thing& t, bool on) { t.SetEnabled(on); }},
                      SwitchCase{"AParentOfItsObject",
                                 [](Thing& t, bool on) {
                                     // Put under a parent of its own first, then the parent switches.
                                     if (!t.Owner().Parent()) {
                                         t.Owner().SetParent(&t.GetScene().CreateObject("Parent"));
                                     }
                                     t.Owner().Parent()->SetActive(on);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeSetTest, ADestroyedThingLeavesTheSetWithItsObject) {
    LoadThings(3);
    game.Scene().Destroy(Object("T2"));
    game.Step();
    ASSERT_EQ(set.Items.size(), 2u);
    EXPECT_EQ(set.Items[0]->Owner().Name(), "T1");
    EXPECT_EQ(set.Items[1]->Owner().Name(), "T3");
}

TEST_F(RuntimeSetTest, DisableAllEmptiesTheSetAndTheMonitorShowsZeroFromTheNextFrame) {
    LoadThings(3);
    ASSERT_EQ(label->text, "There are 3 things.");
    disabler->DisableAll();
    EXPECT_TRUE(set.Items.empty());
    for (const char* name : {"T1", "T2", "T3"}) EXPECT_FALSE(Object(name).ActiveSelf()) << name;
    game.Step();
    EXPECT_EQ(label->text, "There are 0 things.");
}

/// Layouts in which one switch-off takes more than one thing out of the set; `add` puts a thing on
/// an object of the running scene (it joins the set at once). A walk that does not follow the
/// shrinking list reads past its end here (a sanitizer build with vector annotations reports it).
struct SharedCase {
    const char* name;
    void (*build)(platform::Scene& scene, const std::function<void(SceneObject&)>& add);
};

class DisableAllSharedTest : public RuntimeSetTest, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(DisableAllSharedTest, EveryThingGoesOffAndTheSetIsLeftEmpty) {
    LoadThings(0);
    GetParam().build(game.Scene(), [this](SceneObject& object) { AddThing(object); });
    ASSERT_EQ(set.Items.size(), 3u);
    disabler->DisableAll();
    EXPECT_TRUE(set.Items.empty());
    for (const char* name : {"A", "B"}) EXPECT_FALSE(Object(name).IsActiveInScene()) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DisableAllSharedTest,
    ::testing::Values(SharedCase{"TwoThingsOnOneObject",
                                 [](platform::Scene& scene, const std::function<void(SceneObject&)>& add) {
                                     SceneObject& a = scene.CreateObject("A");
                                     add(a);
                                     add(a);
                                     add(scene.CreateObject("B"));
                                 }},
                      SharedCase{"AParentListedAfterItsChild",
                                 [](platform::Scene& scene, const std::function<void(SceneObject&)>& add) {
                                     SceneObject& b = scene.CreateObject("B");
                                     SceneObject& a = scene.CreateObject("A");
                                     add(scene.CreateObject("Child", &a));
                                     add(b);
                                     add(a);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeSetTest, DisableRandomSwitchesOffTheThingTheRunsGeneratorPicks) {
    LoadThings(4);
    game.GetEngine().RandomNumbers().Seed(77);
    for (int left = 4; left > 0; --left) {
        platform::Random expected = game.GetEngine().RandomNumbers();
        const std::vector<Thing*> before = set.Items;
        const Thing* picked = before[static_cast<size_t>(expected.Range(0, left))];
        disabler->DisableRandom();
        EXPECT_FALSE(picked->Owner().ActiveSelf());
        EXPECT_EQ(static_cast<int>(set.Items.size()), left - 1);
        for (const Thing* thing : set.Items) EXPECT_TRUE(thing->Owner().ActiveSelf());
        // The pick is the only draw.
        EXPECT_EQ(game.GetEngine().RandomNumbers().NextBits(), expected.NextBits());
        game.GetEngine().RandomNumbers() = expected;
    }
}

TEST_F(RuntimeSetTest, DisableRandomOnASetThatNeverHadAThingDoesNothing) {
    LoadThings(0);
    const platform::Random before = game.GetEngine().RandomNumbers();
    game.LogLines().Clear();
    disabler->DisableRandom();
    platform::Random expected = before;
    EXPECT_EQ(game.GetEngine().RandomNumbers().NextBits(), expected.NextBits()) << "no number drawn";
    game.Step();
    EXPECT_TRUE(set.Items.empty());
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(label->text, "There are 0 things.");
}

TEST_F(RuntimeSetTest, DisableRandomAfterAllAreOffLeavesThemOff) {
    LoadThings(3);
    disabler->DisableAll();
    // One comes back, goes off, and the empty set is asked again: nothing may come back on or go off.
    Object("T2").SetActive(true);
    Object("T2").SetActive(false);
    game.LogLines().Clear();
    disabler->DisableRandom();
    EXPECT_TRUE(set.Items.empty());
    for (const char* name : {"T1", "T2", "T3"}) EXPECT_FALSE(Object(name).ActiveSelf()) << name;
    EXPECT_EQ(Warnings(), 0);
}

/// A count of things and the label the monitor shows for it.
struct LabelCase {
    const char* name;
    int things;
    const char* label;
};

class MonitorLabelTest : public RuntimeSetTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(MonitorLabelTest, ShowsTheCountInItsSentence) {
    LoadThings(GetParam().things);
    EXPECT_EQ(label->text, GetParam().label);
    EXPECT_EQ(monitor->previousCount, GetParam().things);
}

INSTANTIATE_TEST_SUITE_P(Counts, MonitorLabelTest,
                         ::testing::Values(LabelCase{"None", 0, "There are 0 things."},
                                           LabelCase{"One", 1, "There are 1 things."},
                                           LabelCase{"Twelve", 12, "There are 12 things."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeSetTest, TheMonitorFollowsEveryChangeOfTheCount) {
    LoadThings(3);
    Object("T1").SetActive(false);
    game.Step();
    EXPECT_EQ(label->text, "There are 2 things.");
    Object("T1").SetActive(true);
    AddThing(game.Scene().CreateObject("T4"));
    game.Step();
    EXPECT_EQ(label->text, "There are 4 things.");
}

TEST_F(RuntimeSetTest, AMonitorThatComesOnShowsTheCountAtOnce) {
    LoadThings(2);
    monitor->Owner().SetActive(false);
    Object("T1").SetActive(false);
    label->text = "";
    monitor->Owner().SetActive(true);
    EXPECT_EQ(label->text, "There are 1 things.");
}

// --- The sample scene. ---

using N = volley::RuntimeSetSampleNames;

class RuntimeSetSampleTest : public ::testing::Test {
protected:
    explicit RuntimeSetSampleTest(int width = 1080, int height = 1920) : game(width, height) {}

    void Start() {
        game.Load(N::kSceneName,
                  [this](platform::Scene& scene) { volley::BuildRuntimeSetSample(scene, services); });
        game.Step();
    }
    bool Click(const char* button) {
        const bool clicked = platform::UISystem::ClickButton(game.Scene(), button);
        game.Step();
        return clicked;
    }
    ThingRuntimeSet& Set() { return *game.Scene().FindComponent<volley::ThingDisabler>()->Set; }
    int ThingsOn() {
        int on = 0;
        for (int i = 1; i <= N::kThingCount; ++i)
            on += game.Scene().Find(N::ThingObject(i))->IsActiveInScene();
        return on;
    }
    const std::string& CountText() {
        return game.Scene().Find(N::kCountText)->GetComponent<platform::UIText>()->text;
    }

    GameHarness game;
    volley::GameServices services{game.Assets()};
};

TEST_F(RuntimeSetSampleTest, ShowsEveryThingInTheSetAndTheirCount) {
    Start();
    ASSERT_EQ(static_cast<int>(Set().Items.size()), N::kThingCount);
    for (int i = 1; i <= N::kThingCount; ++i) {
        EXPECT_EQ(Set().Items[static_cast<size_t>(i - 1)]->Owner().Name(), N::ThingObject(i));
    }
    EXPECT_EQ(CountText(), "There are 5 things.");
}

/// Buttons clicked one after the other, and what is left on.
struct ClickCase {
    const char* name;
    std::vector<const char*> buttons;
    int thingsOn;
};

class RuntimeSetSampleClickTest : public RuntimeSetSampleTest,
                                  public ::testing::WithParamInterface<ClickCase> {};

TEST_P(RuntimeSetSampleClickTest, TheButtonsSwitchThingsAndTheCountFollows) {
    Start();
    for (const char* button : GetParam().buttons) ASSERT_TRUE(Click(button)) << button;
    const int on = GetParam().thingsOn;
    EXPECT_EQ(ThingsOn(), on);
    EXPECT_EQ(static_cast<int>(Set().Items.size()), on);
    EXPECT_EQ(CountText(), "There are " + std::to_string(on) + " things.");
}

constexpr const char* kAll = N::kDisableAllButton;
constexpr const char* kRandom = N::kDisableRandomButton;
constexpr const char* kReset = N::kResetButton;

INSTANTIATE_TEST_SUITE_P(Clicks, RuntimeSetSampleClickTest,
                         ::testing::Values(ClickCase{"DisableAll", {kAll}, 0},
                                           ClickCase{"DisableRandom", {kRandom}, 4},
                                           ClickCase{"DisableRandomTwice", {kRandom, kRandom}, 3},
                                           ClickCase{"DisableRandomPastEmpty",
                                                     {kRandom, kRandom, kRandom, kRandom, kRandom, kRandom},
                                                     0},
                                           ClickCase{"DisableRandomAfterAll", {kAll, kRandom}, 0},
                                           ClickCase{"ResetAfterAll", {kAll, kReset}, 5},
                                           ClickCase{"ResetAfterRandom", {kRandom, kRandom, kReset}, 5},
                                           ClickCase{"DisableAllAfterReset", {kRandom, kReset, kAll}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeSetSampleTest, ResetListsTheRowAgainFromLeftToRightAfterDisableAll) {
    Start();
    ASSERT_TRUE(Click(kAll));
    ASSERT_TRUE(Click(kReset));
    ASSERT_EQ(static_cast<int>(Set().Items.size()), N::kThingCount);
    for (int i = 1; i <= N::kThingCount; ++i) {
        EXPECT_EQ(Set().Items[static_cast<size_t>(i - 1)]->Owner().Name(), N::ThingObject(i));
    }
}

TEST_F(RuntimeSetSampleTest, APressAndReleaseOnDisableAllSwitchesEveryThingOff) {
    Start();
    auto* button = game.Scene().Find(kAll)->GetComponent<platform::UIElement>();
    const platform::Vec2 centre = button->ScreenRect().Center();
    game.GetInput().PointerDown(centre.x, centre.y);
    game.Step();
    game.GetInput().PointerUp(centre.x, centre.y);
    game.Step(2);
    EXPECT_EQ(ThingsOn(), 0);
    EXPECT_EQ(CountText(), "There are 0 things.");
}

// --- The look: every control on screen at a short and a tall phone, and a shot to look at. ---

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

class RuntimeSetSampleLookTest : public RuntimeSetSampleTest,
                                 public ::testing::WithParamInterface<ScreenCase> {
protected:
    RuntimeSetSampleLookTest() : RuntimeSetSampleTest(GetParam().width, GetParam().height) {}
};

TEST_P(RuntimeSetSampleLookTest, EveryLabelThingAndButtonIsOnScreenAndButtonsDoNotOverlap) {
    const ScreenCase& c = GetParam();
    Start();
    ASSERT_TRUE(Click(kRandom));  // one gap in the row, as a player sees it after a click
    platform::OffscreenRenderer renderer(c.width, c.height, platform::FontFile::Find());
    const platform::Image image = renderer.Render(game.Scene());
    ASSERT_FALSE(image.Empty());
    const auto folder = std::filesystem::temp_directory_path() / "volley-sample-shots";
    std::filesystem::create_directories(folder);
    platform::PngWriter::Write(image, folder / (std::string(c.name) + ".png"));

    const testing_support::LayoutSeen seen =
        testing_support::ExpectReadableLayout(game.Scene(), c.width, c.height);
    // The title, the caption and the count, every thing and its place; the three buttons, none covered.
    EXPECT_GE(seen.labels, 3);
    EXPECT_GT(seen.elements, 3 * N::kThingCount);
    EXPECT_EQ(seen.buttons, 3);
    EXPECT_EQ(seen.reachable.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Screens, RuntimeSetSampleLookTest,
                         ::testing::Values(ScreenCase{"At720x1280", 720, 1280},
                                           ScreenCase{"At1080x2340", 1080, 2340},
                                           ScreenCase{"At1080x1920", 1080, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
