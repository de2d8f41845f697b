// Per-scene single instances: creation and its name, the log line, two components, a new scene.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/Singleton.h"
#include "platform/engine/SceneObject.h"
#include "support/Harness.h"

namespace {

using testing_support::Harness;

// Loads small scenes through the harness and checks which component Instance() hands back, and
// whether a [Singleton] log line goes with it. Manager is an empty component local to these tests,
// so the load callbacks decide how many exist before Instance() is first called.
class Manager : public volley::Singleton<Manager> {};

TEST(Singleton, AbsentInstanceIsCreatedOnANamedObject) {
    Harness h;
    h.Load("Game", [](platform::Scene&) {});
    volley::EventManager* bus = volley::EventManager::Instance();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->Owner().Name(), "(singleton) EventManager");
    EXPECT_EQ(volley::EventManager::Instance(), bus);
    // The prefix match covers any wording, so creating the missing instance must leave no
    // [Singleton] line at all.
    EXPECT_EQ(h.LogLines().CountPrefix("[Singleton]"), 0);
}

TEST(Singleton, AnInstanceFoundInTheSceneIsLoggedOnceOnly) {
    Harness h;
    Manager* placed = nullptr;
    h.Load("Game", [&](platform::Scene& s) { placed = &s.CreateObject("Managers").AddComponent<Manager>(); });
    EXPECT_EQ(Manager::Instance(), placed);
    // A repeated call must give the same pointer without logging again; the count of 1 below spans
    // both calls.
    EXPECT_EQ(Manager::Instance(), placed);
    EXPECT_EQ(h.LogLines().Count("[Singleton] Using instance already created: Managers"), 1);
    EXPECT_EQ(h.LogLines().Lines().back().level, platform::LogLevel::Information);
}

TEST(Singleton, WithTwoComponentsTheFirstIsReturnedSilently) {
    Harness h;
    Manager* first = nullptr;
    h.Load("Game", [&](platform::Scene& s) {
        first = &s.CreateObject("One").AddComponent<Manager>();
        s.CreateObject("Two").AddComponent<Manager>();
    });
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(h.LogLines().CountPrefix("[Singleton]"), 0);
}

TEST(Singleton, AfterASceneLoadTheNewScenesInstanceIsReturned) {
    Harness h;
    h.AddScene("Next", [](platform::Scene& s) { s.CreateObject("Fresh").AddComponent<Manager>(); });
    h.Load("Game", [](platform::Scene& s) { s.CreateObject("Old").AddComponent<Manager>(); });
    Manager* old = Manager::Instance();
    // Taken while the old component is still alive. After the load the raw pointer is not used
    // again; the Ref is what tells that its target is gone.
    platform::Ref<Manager> oldRef(old);
    h.GetEngine().LoadScene("Next");
    h.Step();
    EXPECT_FALSE(oldRef);
    Manager* fresh = Manager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Owner().Name(), "Fresh");
}

}  // namespace
