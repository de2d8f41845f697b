// The decorative effects: the item effects that a screen drops from above, the all-clear fireworks
// lit one by one, and the removal of effect objects, all in game time; and the packaged all-clear
// effect as the game scene plays it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "balls/effects/AutoDestroy.h"
#include "balls/effects/EffectAllClear.h"
#include "balls/effects/EffectManager.h"
#include "balls/effects/SparkBurst.h"
#include "core/EventManager.h"
#include "field/FieldFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "scenes/EffectTemplates.h"
#include "support/Harness.h"

namespace {

using platform::Scene;
using platform::SceneObject;
using testing_support::Harness;
using volley::AutoDestroy;
using volley::EffectAllClear;
using volley::EffectManager;
using volley::SparkBurst;

/// Records the game time of every activation of its object.
class ActivationClock : public platform::ComponentOf<ActivationClock> {
public:
    // Neither vector is owned, and each is written only if set, so a test can record times, order
    // or both.
    std::vector<double>* log = nullptr;
    int id = 0;
    std::vector<int>* order = nullptr;

protected:
    void Enabled() override {
        if (log) log->push_back(Clock().Now());
        if (order) order->push_back(id);
    }
};

struct SpeedCase {
    const char* name;
    float speed;
};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within a suite, so a new case needs a `name` of that kind.
std::string CaseName(const ::testing::TestParamInfo<SpeedCase>& info) {
    return info.param.name;
}

// Two speeds tell game time from real time: a timer that ran on real time would be three times too
// late in game time at speed 3.
const auto kSpeeds = ::testing::Values(SpeedCase{"Speed1", 1.0f}, SpeedCase{"Speed3", 3.0f});

/// Frames of the harness's fixed real frame time that `gameSeconds` take at `speed`: the first
/// frame at or past that game time.
int FramesFor(double gameSeconds, float speed) {
    // The small subtraction absorbs rounding: a quotient that should be 120 but comes out as
    // 120.00000001 would otherwise be rounded up to 121 frames.
    return static_cast<int>(std::ceil(gameSeconds / (Harness::kFrameTime * speed) - 1e-6));
}

/// Steps one frame at a time until `done` holds; returns the frames stepped (or -1 after `limit`).
int FramesUntil(Harness& h, const std::function<bool()>& done, int limit = 2000) {
    // The condition is tested before each step, so one that already holds returns 0 and leaves the
    // scene untouched.
    for (int frames = 0; frames <= limit; ++frames) {
        if (done()) return frames;
        h.Step();
    }
    return -1;
}

// --- EffectAllClear -------------------------------------------------------------------------------

class AllClearTimingTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(AllClearTimingTest, FourFireworksLightHalfASecondApartInListOrder) {
    const float speed = GetParam().speed;
    Harness h;
    std::vector<double> lit;
    std::vector<int> order;
    SceneObject* effect = nullptr;
    h.Load("S", [&](Scene& s) {
        effect = &s.CreateObject("AllClear");
        std::vector<SceneObject*> fireworks;
        // Authored out of child order, so that list order, not creation order, is what counts.
        for (int id : {2, 0, 3, 1}) {
            SceneObject& firework = s.CreateObject("Firework" + std::to_string(id), effect);
            auto& clock = firework.AddComponent<ActivationClock>();
            clock.log = &lit;
            clock.order = &order;
            clock.id = id;
            // Switched off while the scene is still being built, so that the log holds nothing but
            // the activations made by the effect.
            firework.SetActive(false);
            fireworks.push_back(&firework);
        }
        effect->AddComponent<EffectAllClear>().fireworks = fireworks;
        // The effect waits inactive until the speed is set and `start` is read; otherwise its
        // timing would begin with the scene.
        effect->SetActive(false);
    });
    h.Step();
    h.SetSpeed(speed);
    const double start = h.Now();
    effect->SetActive(true);

    const int frames = FramesUntil(h, [&] { return lit.size() == 4; });
    ASSERT_EQ(lit.size(), 4u);
    const double frameGame = Harness::kFrameTime * speed;
    for (size_t i = 0; i < lit.size(); ++i) {
        // Due at 0.5, 1.0, 1.5 and 2.0 s. Each must light on the first frame at or past its time,
        // so the window is one frame of game time, three times as wide at speed 3.
        const double due = 0.5 * static_cast<double>(i + 1);
        EXPECT_GE(lit[i] - start, due - 1e-6) << "firework " << i;
        EXPECT_LT(lit[i] - start, due + frameGame) << "firework " << i;
    }
    EXPECT_EQ(order, (std::vector<int>{2, 0, 3, 1}));
    // The last one lights after 2 s of game time: a third of the real frames at speed 3.
    EXPECT_NEAR(frames, FramesFor(2.0, speed), 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AllClearTimingTest, kSpeeds, CaseName);

TEST(EffectAllClear, AnEmptyListDoesNothingAndACopyLightsItsOwnFireworks) {
    Harness h;
    std::vector<double> lit;
    SceneObject* tmpl = nullptr;
    h.Load("S", [&](Scene& s) {
        // Nothing is asserted about this one: it passes if the frames below run without trouble on
        // an empty list.
        s.CreateObject("Empty").AddComponent<EffectAllClear>();
        tmpl = &s.CreateTemplate("Effect");
        SceneObject& firework = s.CreateObject("Firework", tmpl);
        firework.AddComponent<ActivationClock>().log = &lit;
        firework.SetActive(false);
        // The list points at the template's own child. Instantiating has to redirect it to the
        // copy's child, or the copy would light the template's firework.
        tmpl->AddComponent<EffectAllClear>().fireworks = {&firework};
    });
    SceneObject& copy = h.Scene().Instantiate(*tmpl, {0.0f, 0.0f});
    // A single firework is due at 0.5 s, so one second is ample.
    h.StepGameSeconds(1.0);
    // The copied clock carries the same log pointer, which is how an activation in the copy gets
    // into `lit`.
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_TRUE(copy.FindChild("Firework")->ActiveSelf()) << "the copy's own firework, not the template's";
    EXPECT_FALSE(tmpl->FindChild("Firework")->ActiveSelf());
}

// --- AutoDestroy ----------------------------------------------------------------------------------

struct RemovalCase {
    const char* name;
    float speed;
    // True has the object deactivated when its time is up, false has it destroyed.
    bool isDeactive;
};

class AutoDestroyTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(AutoDestroyTest, RemovesItsObjectTwoGameSecondsAfterItFirstBecameActive) {
    const RemovalCase c = GetParam();
    Harness h;
    SceneObject* effect = nullptr;
    h.Load("S", [&](Scene& s) {
        effect = &s.CreateObject("Effect");
        auto& removal = effect->AddComponent<AutoDestroy>();
        removal.timeToDestroy = 2.0f;
        removal.isDeactive = c.isDeactive;
        // Inactive through the first frame, so that the countdown is seen to start at the
        // activation and not at the scene's load.
        effect->SetActive(false);
    });
    h.Step();
    h.SetSpeed(c.speed);
    const double start = h.Now();
    effect->SetActive(true);

    // Just before its time the object is still in play.
    h.Step(FramesFor(2.0, c.speed) - 1);
    // Fatal, because the next line reads `effect`, which would be invalid if the object had been
    // destroyed early.
    ASSERT_NE(h.Scene().Find("Effect"), nullptr);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_LT(h.Now() - start, 2.0);
    h.Step(2);  // the frame that reaches 2 s, and the end-of-frame sweep of a destroyed object
    SceneObject* found = h.Scene().Find("Effect");
    // After a destruction `effect` no longer points at a live object, so that branch looks only at
    // the result of the search by name.
    if (c.isDeactive) {
        ASSERT_EQ(found, effect) << "deactivated, not destroyed";
        EXPECT_FALSE(effect->ActiveSelf());
        // Shown again, it stays: the countdown runs once.
        effect->SetActive(true);
        // Longer than the 2 s countdown, so one that started again would have hidden the object by
        // now.
        h.StepGameSeconds(3.0);
        EXPECT_TRUE(effect->ActiveSelf());
    } else {
        EXPECT_EQ(found, nullptr) << "destroyed";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, AutoDestroyTest,
                         ::testing::Values(RemovalCase{"DestroyAtSpeed1", 1.0f, false},
                                           RemovalCase{"DestroyAtSpeed3", 3.0f, false},
                                           RemovalCase{"DeactivateAtSpeed1", 1.0f, true},
                                           RemovalCase{"DeactivateAtSpeed3", 3.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoDestroy, DeactiveTakesTheObjectOutAtOnce) {
    Harness h;
    AutoDestroy* removal = nullptr;
    h.Load("S", [&](Scene& s) { removal = &s.CreateObject("Effect").AddComponent<AutoDestroy>(); });
    // Far beyond the single frame stepped here, so only the direct call can be what deactivates
    // the object.
    removal->timeToDestroy = 100.0f;
    h.Step();
    removal->Deactive();
    EXPECT_FALSE(removal->Owner().ActiveSelf());
}

// --- EffectManager --------------------------------------------------------------------------------

/// A scene with an EffectManager over three templates "A", "B" and "C"; copies keep their
/// template's name.
struct ManagerScene {
    Harness h;
    EffectManager* manager = nullptr;

    // With `startNow` false the manager's object is inactive from the start, and a test can change
    // its list before activating it.
    explicit ManagerScene(float speed, bool startNow = true) {
        h.Load("S", [&](Scene& s) {
            std::vector<SceneObject*> templates;
            for (const char* name : {"A", "B", "C"}) templates.push_back(&s.CreateTemplate(name));
            SceneObject& object = s.CreateObject("EffectManager");
            manager = &object.AddComponent<EffectManager>();
            manager->listItemEffect = templates;
            object.SetActive(startNow);
        });
        h.SetSpeed(speed);
    }
    // Leaves out the manager's own object. Templates are not in the count, and these have no
    // children, so each copy adds exactly one.
    int CopyCount() { return h.Scene().ObjectCount() - 1; }
};

class EffectManagerTimingTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(EffectManagerTimingTest, MakesOneCopyAtOnceThenOneEverySixGameSeconds) {
    const float speed = GetParam().speed;
    ManagerScene m(speed);
    m.h.Step();
    EXPECT_EQ(m.CopyCount(), 1) << "the first at the first frame";
    // With F the frames for 6 s, one frame has passed, this step ends at F - 1 and the next at F +
    // 1. The second copy must appear between the two, which leaves a frame of slack on either
    // side.
    m.h.Step(FramesFor(6.0, speed) - 2);
    EXPECT_EQ(m.CopyCount(), 1) << "not before 6 s";
    m.h.Step(2);
    EXPECT_EQ(m.CopyCount(), 2);
    // Moves on by exactly one interval, to one frame past 12 s, when the third copy is due.
    m.h.Step(FramesFor(12.0, speed) - FramesFor(6.0, speed));
    EXPECT_EQ(m.CopyCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Speeds, EffectManagerTimingTest, kSpeeds, CaseName);

TEST(EffectManager, CopiesAppearAtHeightFiveBetweenMinusThreeAndThreeFromEveryTemplate) {
    ManagerScene m(1.0f);
    m.h.Step();
    std::set<std::string> used;
    // Both start on the wrong side of the allowed range, so the first copy sets them both.
    float lowest = 10.0f;
    float highest = -10.0f;
    // No frame is stepped in the loop, so the timer adds no copies. Were x uniform over its six
    // units, 200 draws would all miss the outer half unit on one side with a chance of
    // (11/12)^200, about 3 in 100 million, so the width checks hardly ever fail by luck.
    for (int i = 0; i < 200; ++i) {
        SceneObject* copy = m.manager->PlayEffect();
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->IsTemplate());
        EXPECT_EQ(copy->Parent(), nullptr);
        EXPECT_FLOAT_EQ(copy->Position().y, 5.0f);
        EXPECT_GE(copy->Position().x, -3.0f);
        EXPECT_LE(copy->Position().x, 3.0f);
        lowest = std::min(lowest, copy->Position().x);
        highest = std::max(highest, copy->Position().x);
        // Copies keep their template's name, so the set of names tells which templates were drawn.
        used.insert(copy->Name());
    }
    EXPECT_EQ(used, (std::set<std::string>{"A", "B", "C"}));
    EXPECT_LT(lowest, -2.5f) << "the whole width is used";
    EXPECT_GT(highest, 2.5f);
}

TEST(EffectManager, MakesNothingWhileItsObjectIsInactiveAndNothingFromAnEmptyList) {
    ManagerScene m(1.0f, false);
    // An active manager would have made three copies by now, at 0, 6 and 12 s.
    m.h.StepGameSeconds(13.0);
    EXPECT_EQ(m.CopyCount(), 0);
    // Emptied before the activation, so the manager never runs with the templates in its list.
    m.manager->listItemEffect.clear();
    m.manager->Owner().SetActive(true);
    // Covers the copy due at once and the one due at 6 s.
    m.h.StepGameSeconds(7.0);
    EXPECT_EQ(m.CopyCount(), 0);
}

// --- The authored effects -------------------------------------------------------------------------

TEST(ItemEffects, EachTemplateFallsOutOfViewAndRemovesItself) {
    testing_support::GameHarness game;
    platform::SceneObject* managerObject = nullptr;
    game.Load("Menu", [&](Scene& s) { managerObject = &volley::AddItemEffects(s); });
    auto* manager = managerObject->GetComponent<EffectManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->listItemEffect.size(), 3u);
    game.Step();
    std::vector<SceneObject*> copies;
    for (SceneObject* tmpl : manager->listItemEffect) {
        ASSERT_TRUE(tmpl->IsTemplate());
        ASSERT_NE(tmpl->GetComponent<AutoDestroy>(), nullptr) << tmpl->Name();
        // Made directly, one from each template, as the manager's own copies don't promise that
        // all three turn up.
        copies.push_back(&game.Scene().Instantiate(*tmpl, {0.0f, 5.0f}));
    }
    const int before = game.Scene().ObjectCount();
    // Stops just short of the removal: the copies have to exist still for their pieces to be
    // measured, and the pieces must already be below the view.
    game.StepGameSeconds(volley::kItemEffectLifetime - 0.05);
    for (SceneObject* copy : copies) {
        for (SceneObject* piece : copy->Children()) {
            EXPECT_LT(piece->Position().y, -5.0f)
                << copy->Name() << " " << piece->Name() << " has left the view";
        }
    }
    game.StepGameSeconds(1.0);
    // More than three objects must have gone, so the copies have to take their pieces with them.
    EXPECT_LT(game.Scene().ObjectCount(), before - 3) << "the copies are gone";
    for (SceneObject* tmpl : manager->listItemEffect) {
        EXPECT_NE(game.Scene().FindTemplate(tmpl->Name()), nullptr) << "the templates stay";
    }
}

class AllClearInGameTest : public testing_support::FieldFixture {};

TEST_F(AllClearInGameTest, AClearFieldInTheEndlessGameFiresTheFireworksAndTheyGo) {
    // The precondition of the effect: a block on the field would make the rest of the test
    // meaningless.
    ASSERT_TRUE(Grid().isClearAllBlock());
    const int objectsBefore = game.Scene().ObjectCount();
    // Cleared so that the message looked for below can only come from this turn.
    game.LogLines().Clear();
    volley::EventManager::Instance()->QueueEvent(volley::NewTurnEvent{});
    game.Step();
    EXPECT_TRUE(game.LogLines().Contains("all clear effect"));
    EXPECT_EQ(game.LogLines().CountPrefix(volley::kAllClearEffectName), 0) << "no 'is not packaged'";
    SceneObject* effect = game.Scene().Find(volley::kAllClearEffectName);
    ASSERT_NE(effect, nullptr);
    auto* allClear = effect->GetComponent<EffectAllClear>();
    ASSERT_NE(allClear, nullptr);
    ASSERT_EQ(allClear->fireworks.size(), static_cast<size_t>(volley::kAllClearFireworks));
    for (SceneObject* firework : allClear->fireworks) {
        EXPECT_EQ(firework->Parent(), effect) << "the copy's own fireworks";
        // The first is due only after half a second, so none may be lit on the frame that creates
        // the effect.
        EXPECT_FALSE(firework->ActiveSelf());
        ASSERT_NE(firework->GetComponent<SparkBurst>(), nullptr);
    }
    // Firework number n lights at n times 0.5 s, so this ends 0.05 s after the last; four of them
    // would take 2.05 s.
    game.StepGameSeconds(0.5 * volley::kAllClearFireworks + 0.05);
    for (SceneObject* firework : allClear->fireworks) EXPECT_TRUE(firework->ActiveSelf());
    // The whole lifetime is waited on top of the lighting time, which takes the clock past the
    // removal. From here `effect` and `allClear` are no longer valid, so the checks search by
    // name.
    game.StepGameSeconds(volley::kAllClearLifetime);
    EXPECT_EQ(game.Scene().Find(volley::kAllClearEffectName), nullptr) << "the effect removed itself";
    EXPECT_EQ(game.Scene().Find("Firework0"), nullptr) << "with its fireworks";
    // An upper limit and not an equality, so objects that were there before the effect may also go
    // in the meantime.
    EXPECT_LE(game.Scene().ObjectCount(), objectsBefore) << "nothing of it is left behind";
}

}  // namespace
