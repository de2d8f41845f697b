// The engine core: component steps and their order, activation, destroy, scene loads, templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "support/Harness.h"

namespace {

using platform::Component;
using platform::Scene;
using platform::SceneObject;
using platform::Vec2;
using testing_support::Harness;

/// Writes every step it receives into a shared journal as "<tag>:<step>".
class StepRecorder : public platform::ComponentOf<StepRecorder> {
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    int frames = 0;
    int physicsSteps = 0;

protected:
    void Created() override { Note("created"); }
    void Enabled() override { Note("enabled"); }
    void Started() override { Note("started"); }
    void Frame() override { ++frames; }
    void PhysicsStep() override { ++physicsSteps; }
    void Disabled() override { Note("disabled"); }
    void Destroyed() override { Note("destroyed"); }
    void FocusChanged(bool hasFocus) override { Note(hasFocus ? "focus" : "nofocus"); }
    void Quitting() override { Note("quit"); }

private:
    void Note(const char* step) {
        if (journal) journal->push_back(tag + ":" + step);
    }
};

StepRecorder& AddRecorder(SceneObject& object, std::vector<std::string>& journal, std::string tag) {
    auto& recorder = object.AddComponent<StepRecorder>();
    recorder.journal = &journal;
    recorder.tag = std::move(tag);
    return recorder;
}

TEST(Engine, SceneStartCreatesEveryComponentBeforeEnablingAny) {
    std::vector<std::string> journal;  // outlives the harness, whose teardown still reports steps
    Harness h;
    h.Load("S", [&](Scene& s) {
        AddRecorder(s.CreateObject("a"), journal, "a");
        AddRecorder(s.CreateObject("b"), journal, "b");
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "b:created", "a:enabled", "b:enabled"}));
    h.Step();
    EXPECT_EQ(journal.back(), "b:started");
}

TEST(Engine, StartedRunsBeforeTheFirstFrameAndOnlyOnce) {
    std::vector<std::string> journal;  // outlives the harness, whose teardown still reports steps
    Harness h;
    StepRecorder* recorder = nullptr;
    h.Load("S", [&](Scene& s) { recorder = &AddRecorder(s.CreateObject("a"), journal, "a"); });
    EXPECT_EQ(recorder->frames, 0);
    h.Step(3);
    EXPECT_EQ(recorder->frames, 3);
    recorder->Owner().SetActive(false);
    recorder->Owner().SetActive(true);
    h.Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:started"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:enabled"), 2);
}

TEST(Engine, AnObjectIsActiveOnlyWhenItAndAllItsParentsAre) {
    std::vector<std::string> journal;  // outlives the harness, whose teardown still reports steps
    Harness h;
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    h.Load("S", [&](Scene& s) {
        parent = &s.CreateObject("parent");
        child = &s.CreateObject("child", parent);
        AddRecorder(*child, journal, "child");
    });
    journal.clear();
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->IsActiveInScene());
    child->SetActive(false);
    parent->SetActive(true);  // the child itself is still off
    EXPECT_FALSE(child->IsActiveInScene());
    child->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child:disabled", "child:enabled"}));
}

TEST(Engine, AComponentOfAnObjectBuiltInactiveIsCreatedWhenFirstActivated) {
    std::vector<std::string> journal;  // outlives the harness, whose teardown still reports steps
    Harness h;
    SceneObject* object = nullptr;
    h.Load("S", [&](Scene& s) {
        object = &s.CreateObject("late");
        object->SetActive(false);
        AddRecorder(*object, journal, "late");
    });
    h.Step();
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:created", "late:enabled"}));
}

TEST(Engine, ADisabledComponentGetsNoSteps) {
    std::vector<std::string> journal;  // outlives the harness, whose teardown still reports steps
    Harness h;
    StepRecorder* recorder = nullptr;
    h.Load("S", [&](Scene& s) { recorder = &AddRecorder(s.CreateObject("a"), journal, "a"); });
    h.Step();
    recorder->SetEnabled(false);
    h.Step(5);
    EXPECT_EQ(recorder->frames, 1);
    EXPECT_EQ(journal.back(), "a:disabled");
}

/// No steps of its own: the frame walk drops it after its first visit.
class Inert : public platform::ComponentOf<Inert> {};

/// Steps by way of its base class only: it must stay in the walk.
class InheritsFrame : public platform::ComponentOf<InheritsFrame, StepRecorder> {};

/// Adds a recorder to its own object in its first frame: the newcomer steps from the next frame.
class AddsRecorder : public platform::ComponentOf<AddsRecorder> {
public:
    std::vector<std::string>* journal = nullptr;
    StepRecorder* added = nullptr;

protected:
    void Frame() override {
        if (!added) added = &AddRecorder(Owner(), *journal, "added");
    }
};

TEST(Engine, ComponentsWithoutStepsLeaveTheWalkAndTheOthersKeepTheirSteps) {
    std::vector<std::string> journal;  // outlives the harness, whose teardown still reports steps
    Harness h;
    StepRecorder* first = nullptr;
    InheritsFrame* inherited = nullptr;
    AddsRecorder* adder = nullptr;
    h.Load("S", [&](Scene& s) {
        SceneObject& a = s.CreateObject("a");
        a.AddComponent<Inert>();
        first = &AddRecorder(a, journal, "first");
        for (int i = 0; i < 50; ++i) s.CreateObject("inert").AddComponent<Inert>();
        inherited = &s.CreateObject("b").AddComponent<InheritsFrame>();
        adder = &s.CreateObject("c").AddComponent<AddsRecorder>();
        adder->journal = &journal;
    });
    h.Step();
    // The fifty-one inert components are gone from the walk; the three that step are not.
    EXPECT_EQ(h.Scene().FrameWalkLength(), 4u);
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->added->frames, 0);
    h.Step(3);
    EXPECT_EQ(first->frames, 4);
    EXPECT_EQ(inherited->frames, 4);
    EXPECT_EQ(first->physicsSteps, inherited->physicsSteps);
    EXPECT_GT(first->physicsSteps, 0);
    EXPECT_EQ(adder->added->frames, 3);
    // Switched off and on again, a stepping component steps again.
    first->SetEnabled(false);
    h.Step();
    first->SetEnabled(true);
    h.Step();
    EXPECT_EQ(first->frames, 5);
    EXPECT_EQ(h.Scene().FrameWalkLength(), 4u);
}

TEST(Engine, FindComponentsSeesWhatCameWentOrChangedActivitySinceTheLastLook) {
    std::vector<std::string> journal;  // outlives the harness, whose teardown still reports steps
    Harness h;
    StepRecorder* first = nullptr;
    h.Load("S", [&](Scene& s) {
        first = &AddRecorder(s.CreateObject("a"), journal, "a");
        s.CreateObject("b").AddComponent<Inert>();
    });
    Scene& scene = h.Scene();
    EXPECT_EQ(scene.FindComponents<StepRecorder>(), std::vector<StepRecorder*>{first});

    // Added in the middle of a frame, and under an object switched off: seen at once, and once on.
    StepRecorder& second = AddRecorder(scene.CreateObject("c"), journal, "c");
    SceneObject& hidden = scene.CreateObject("d");
    StepRecorder& third = AddRecorder(hidden, journal, "d");
    hidden.SetActive(false);
    EXPECT_EQ(scene.FindComponents<StepRecorder>(), (std::vector<StepRecorder*>{first, &second}));
    hidden.SetActive(true);
    EXPECT_EQ(scene.FindComponents<StepRecorder>(), (std::vector<StepRecorder*>{first, &second, &third}));
    EXPECT_EQ(scene.FindComponent<Inert>(), scene.Find("b")->GetComponent<Inert>());

    // Destroyed: there until the frame ends, as every destroyed object is, and gone after it.
    scene.Destroy(first->Owner());
    EXPECT_EQ(scene.FindComponent<StepRecorder>(), first);
    h.Step();
    EXPECT_EQ(scene.FindComponent<StepRecorder>(), &second);
    EXPECT_EQ(scene.FindComponents<StepRecorder>(), (std::vector<StepRecorder*>{&second, &third}));
}

TEST(Engine, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesReadAbsent) {
    std::vector<std::string> journal;  // outlives the harness, whose teardown still reports steps
    Harness h;
    SceneObject* object = nullptr;
    StepRecorder* recorder = nullptr;
    h.Load("S", [&](Scene& s) {
        object = &s.CreateObject("doomed");
        recorder = &AddRecorder(*object, journal, "doomed");
        s.CreateObject("child", object);
    });
    platform::Ref<SceneObject> objectRef(object);
    platform::Ref<StepRecorder> componentRef(recorder);
    platform::Ref<SceneObject> childRef(object->Child(0));
    h.Scene().Destroy(*object);
    EXPECT_TRUE(objectRef);  // still there until the frame ends
    h.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(h.Scene().Find("doomed"), nullptr);
    EXPECT_EQ(journal.back(), "doomed:destroyed");
}

TEST(Engine, ASceneLoadTakesEffectAfterTheCurrentFrame) {
    std::vector<std::string> journal;  // outlives the harness, whose teardown still reports steps
    Harness h;
    h.AddScene("Second", [&](Scene& s) { AddRecorder(s.CreateObject("second"), journal, "second"); });
    h.Load("First", [&](Scene& s) { AddRecorder(s.CreateObject("first"), journal, "first"); });
    h.Step();
    journal.clear();
    h.GetEngine().LoadScene("Second");
    EXPECT_EQ(h.Scene().Name(), "First");  // the rest of this frame still runs in the old scene
    h.Step();
    EXPECT_EQ(h.Scene().Name(), "Second");
    EXPECT_EQ(journal, (std::vector<std::string>{"first:disabled", "first:destroyed", "second:created",
                                                 "second:enabled"}));
}

TEST(Engine, ObjectsMarkedToSurviveOutliveASceneLoad) {
    std::vector<std::string> journal;  // outlives the harness, whose teardown still reports steps
    Harness h;
    h.AddScene("Second", [](Scene& s) { s.CreateObject("other"); });
    SceneObject* keeper = nullptr;
    h.Load("First", [&](Scene& s) {
        keeper = &s.CreateObject("keeper");
        AddRecorder(*keeper, journal, "keeper");
        s.CreateObject("child", keeper);
    });
    keeper->SurviveSceneLoads();
    platform::Ref<SceneObject> ref(keeper);
    h.GetEngine().LoadScene("Second");
    h.Step(2);
    ASSERT_TRUE(ref);
    EXPECT_EQ(&ref->GetScene(), &h.Scene());
    EXPECT_EQ(h.Scene().Find("keeper"), keeper);
    EXPECT_NE(h.Scene().Find("child"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper:destroyed"), 0);
}

/// Its Destroyed step makes one more object that carries one of these, as a manager reached for the
/// first time from a teardown does: left to run, the chain would never end.
class MakesAnotherWhenDestroyed : public platform::ComponentOf<MakesAnotherWhenDestroyed> {
public:
    int* made = nullptr;

protected:
    void Destroyed() override {
        ++*made;
        GetScene().CreateObject("made in teardown").AddComponent<MakesAnotherWhenDestroyed>().made = made;
    }
};

TEST(Engine, ObjectsMadeWhileASceneUnloadsGoWithItAndMakeNoMore) {
    int made = 0;
    Harness h;
    h.AddScene("Second", [](Scene& s) { s.CreateObject("other"); });
    h.Load("First",
           [&](Scene& s) { s.CreateObject("a").AddComponent<MakesAnotherWhenDestroyed>().made = &made; });
    h.GetEngine().LoadScene("Second");
    h.Step();
    EXPECT_EQ(h.Scene().Name(), "Second");
    EXPECT_EQ(h.Scene().Find("made in teardown"), nullptr);
    EXPECT_EQ(h.Scene().ObjectCount(), 1);
    // Only the object that was in play ran its Destroyed step; the one it made never started.
    EXPECT_EQ(made, 1);
}

TEST(Engine, FocusAndQuitReachLiveComponents) {
    std::vector<std::string> journal;  // outlives the harness, whose teardown still reports steps
    Harness h;
    h.Load("S", [&](Scene& s) { AddRecorder(s.CreateObject("a"), journal, "a"); });
    h.Step();
    journal.clear();
    h.GetEngine().SetFocus(false);
    h.GetEngine().Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:nofocus", "a:quit", "a:disabled", "a:destroyed"}));
}

TEST(Engine, TransformsComposeThroughParents) {
    Harness h;
    SceneObject* pivot = nullptr;
    SceneObject* tip = nullptr;
    h.Load("S", [&](Scene& s) {
        pivot = &s.CreateObject("pivot");
        tip = &s.CreateObject("tip", pivot);
    });
    pivot->SetPosition({1.0f, 2.0f});
    tip->SetLocalPosition({0.0f, 1.0f});
    pivot->SetRotation(90.0f);  // anticlockwise: the tip swings to the left
    EXPECT_NEAR(tip->Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(tip->Position().y, 2.0f, 1e-5f);
    pivot->SetScale({2.0f, 2.0f});
    EXPECT_NEAR(tip->Position().x, -1.0f, 1e-5f);
    tip->SetPosition({5.0f, 5.0f});
    EXPECT_NEAR(tip->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(tip->Position().y, 5.0f, 1e-5f);
}

/// A component whose state changes at run time and that refers to a child of its own object.
class Tinted : public platform::ComponentOf<Tinted> {
public:
    int tint = 0;
    SceneObject* label = nullptr;
    void RemapReferences(const platform::CloneMap& map) override { label = map(label); }
};

TEST(Engine, ACopyIsMadeFromTheTemplatesCurrentStateAndPointsAtItsOwnParts) {
    Harness h;
    SceneObject* tmpl = nullptr;
    h.Load("S", [&](Scene& s) {
        tmpl = &s.CreateTemplate("Ball");
        SceneObject& label = s.CreateObject("label", tmpl);
        tmpl->AddComponent<Tinted>().label = &label;
    });
    EXPECT_EQ(h.Scene().Find("Ball"), nullptr);  // a template is not in play
    tmpl->GetComponent<Tinted>()->tint = 7;      // changed at run time
    SceneObject& copy = h.Scene().Instantiate(*tmpl, {3.0f, 4.0f});
    EXPECT_TRUE(copy.IsActiveInScene());
    EXPECT_EQ(copy.Position(), (Vec2{3.0f, 4.0f}));
    EXPECT_EQ(copy.GetComponent<Tinted>()->tint, 7);
    EXPECT_EQ(copy.GetComponent<Tinted>()->label, copy.Child(0));
    EXPECT_NE(copy.GetComponent<Tinted>()->label, tmpl->Child(0));

    SceneObject* parent = &h.Scene().CreateObject("parent");
    parent->SetPosition({10.0f, 0.0f});
    SceneObject& under = h.Scene().Instantiate(*tmpl, {1.0f, 1.0f}, parent);
    EXPECT_EQ(under.Parent(), parent);
    EXPECT_NEAR(under.Position().x, 1.0f, 1e-5f);
}

}  // namespace

namespace {

struct CountingSubsystem : platform::Subsystem {
    int steps = 0;
    void WorldStep(float) override { ++steps; }
};
struct OtherSubsystem : platform::Subsystem {};
struct NeverAdded : platform::Subsystem {};

TEST(EngineSubsystems, EachEngineFindsItsOwnByTypeAndNothingForATypeItLacks) {
    platform::Engine first;
    platform::Engine second;
    // Asked for before any engine has one of the type: still nothing once others are added.
    EXPECT_EQ(first.Get<NeverAdded>(), nullptr);
    CountingSubsystem& counting = first.AddSubsystem(std::make_unique<CountingSubsystem>());
    OtherSubsystem& other = second.AddSubsystem(std::make_unique<OtherSubsystem>());
    CountingSubsystem& secondCounting = second.AddSubsystem(std::make_unique<CountingSubsystem>());
    EXPECT_EQ(first.Get<CountingSubsystem>(), &counting);
    EXPECT_EQ(second.Get<CountingSubsystem>(), &secondCounting);
    EXPECT_EQ(second.Get<OtherSubsystem>(), &other);
    EXPECT_EQ(first.Get<OtherSubsystem>(), nullptr);
    EXPECT_EQ(first.Get<NeverAdded>(), nullptr);
    EXPECT_EQ(second.Get<NeverAdded>(), nullptr);
}

}  // namespace
