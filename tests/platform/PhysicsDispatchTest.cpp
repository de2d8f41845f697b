// Contacts and trigger entries reach components after the world step, once per pair, only while
// both objects are still in play; handlers may deactivate and create objects.

#include "platform/PhysicsFixture.h"
#include "platform/physics/ContactBuffer.h"

namespace physics_test {
namespace {

using platform::Component;

SceneObject& AddBlock(Scene& s, const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
    SceneObject& block = s.CreateObject(name);
    block.SetPosition(at);
    block.AddComponent<BoxCollider>(size).SetTrigger(trigger);
    block.AddComponent<PhysicsRecorder>();
    return block;
}

TEST(PhysicsDispatch, ContactReachesBothObjectsWithNormalsFacingTheOther) {
    PhysicsScene w;
    SceneObject* ball = nullptr;
    SceneObject* block = nullptr;
    w.Build([&](Scene& s) {
        ball = &AddBall(s, "ball", {0.0f, 0.0f}, {10.0f, 0.0f});
        block = &AddBlock(s, "block", {1.0f, 0.0f}, {0.5f, 2.0f});
    });
    w.h.StepGameSeconds(0.5);

    ASSERT_EQ(RecordOf(*ball).events, std::vector<std::string>{"contact block"});
    ASSERT_EQ(RecordOf(*block).events, std::vector<std::string>{"contact ball"});
    EXPECT_NEAR(RecordOf(*ball).lastNormal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(RecordOf(*block).lastNormal.x, -1.0f, 1e-4f);
    // Restitution 1 on the ball: it comes back at the same speed.
    EXPECT_NEAR(ball->GetComponent<PhysicsBody>()->Velocity().x, -10.0f, 1e-3f);
}

TEST(PhysicsDispatch, HandlersRunWithTheWorldUnlocked) {
    // Destroying or creating bodies inside the solver's callbacks is refused by the library; here a
    // handler deactivates the ball that hit it and creates a new body, and both take effect.
    PhysicsScene w;
    SceneObject* ball = nullptr;
    SceneObject* collector = nullptr;
    w.Build([&](Scene& s) {
        ball = &AddBall(s, "ball", {0.0f, 0.0f}, {0.0f, -10.0f});
        collector = &AddBlock(s, "collector", {0.0f, -1.0f}, {4.0f, 0.2f});
    });
    RecordOf(*collector).onEvent = [&](Collider& other) {
        other.Owner().SetActive(false);
        SceneObject& spawned = w.h.Scene().CreateObject("spawned");
        spawned.AddComponent<PhysicsBody>(BodyType::Dynamic);
        spawned.AddComponent<CircleCollider>(0.1f);
    };
    ASSERT_EQ(w.physics.BodyCount(), 2);
    w.h.StepGameSeconds(0.5);

    EXPECT_EQ(RecordOf(*collector).events, std::vector<std::string>{"contact ball"});
    EXPECT_FALSE(ball->GetComponent<PhysicsBody>()->IsInWorld());
    EXPECT_FALSE(ball->GetComponent<CircleCollider>()->IsInWorld());
    ASSERT_NE(w.h.Scene().Find("spawned"), nullptr);
    EXPECT_TRUE(w.h.Scene().Find("spawned")->GetComponent<PhysicsBody>()->IsInWorld());
    EXPECT_EQ(w.physics.BodyCount(), 2);
    // The deactivated ball stays where it was collected.
    const float y = ball->Position().y;
    w.h.StepGameSeconds(0.2);
    EXPECT_EQ(ball->Position().y, y);
}

struct StaleCase {
    const char* name;
    bool reactivate;
};

class PhysicsDispatchStale : public testing::TestWithParam<StaleCase> {};

TEST_P(PhysicsDispatchStale, EntriesOfObjectsTakenOutByAnEarlierHandlerAreDropped) {
    // Two balls reach the collector in the same step. The first handler takes both out of play
    // (and, as a pool does, may hand one straight out again elsewhere): the second entry of that
    // step belongs to a stay that has ended and is not delivered.
    PhysicsScene w;
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
    SceneObject* collector = nullptr;
    w.Build([&](Scene& s) {
        first = &AddBall(s, "first", {-1.0f, 0.0f}, {0.0f, -10.0f});
        second = &AddBall(s, "second", {1.0f, 0.0f}, {0.0f, -10.0f});
        collector = &AddBlock(s, "collector", {0.0f, -1.0f}, {4.0f, 0.2f});
    });
    const bool reactivate = GetParam().reactivate;
    RecordOf(*collector).onEvent = [&](Collider&) {
        first->SetActive(false);
        second->SetActive(false);
        if (reactivate) {
            second->SetPosition({0.0f, 5.0f});
            second->SetActive(true);
        }
    };
    w.h.StepGameSeconds(0.5);

    EXPECT_EQ(RecordOf(*collector).events.size(), 1u);
    EXPECT_TRUE(RecordOf(*first).events.size() + RecordOf(*second).events.size() <= 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsDispatchStale,
                         testing::Values(StaleCase{"Deactivated", false}, StaleCase{"HandedOutAgain", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsDispatch, TriggerEntryReachesBothSidesOnceAndStopsNothing) {
    PhysicsScene w;
    SceneObject* ball = nullptr;
    SceneObject* pickup = nullptr;
    w.Build([&](Scene& s) {
        ball = &AddBall(s, "ball", {0.0f, 0.0f}, {0.0f, 10.0f});
        pickup = &s.CreateObject("pickup");
        pickup->SetPosition({0.0f, 1.0f});
        pickup->AddComponent<CircleCollider>(0.3f).SetTrigger(true);
        pickup->AddComponent<PhysicsRecorder>();
    });
    w.h.StepGameSeconds(0.5);

    EXPECT_EQ(RecordOf(*pickup).events, std::vector<std::string>{"trigger ball"});
    EXPECT_EQ(RecordOf(*ball).events, std::vector<std::string>{"trigger pickup"});
    EXPECT_GT(ball->Position().y, 4.0f);
    const Vec2 v = ball->GetComponent<PhysicsBody>()->Velocity();
    EXPECT_FLOAT_EQ(v.x, 0.0f);
    EXPECT_FLOAT_EQ(v.y, 10.0f);
}

TEST(PhysicsDispatch, EveryLiveComponentOfTheObjectIsReachedUntilItLeavesPlay) {
    // Three receivers on the block: the first counts, the second deactivates the block (as a block
    // at zero does), the third must not hear of it any more.
    PhysicsScene w;
    SceneObject* block = nullptr;
    PhysicsRecorder* third = nullptr;
    w.Build([&](Scene& s) {
        AddBall(s, "ball", {0.0f, 0.0f}, {10.0f, 0.0f});
        block = &AddBlock(s, "block", {1.0f, 0.0f}, {0.5f, 2.0f});
        block->AddComponent<PhysicsRecorder>().onEvent = [&](Collider&) { block->SetActive(false); };
        third = &block->AddComponent<PhysicsRecorder>();
    });
    w.h.StepGameSeconds(0.5);

    EXPECT_EQ(RecordOf(*block).events.size(), 1u);
    EXPECT_TRUE(third->events.empty());
    EXPECT_FALSE(block->GetComponent<BoxCollider>()->IsInWorld());
}

TEST(PhysicsDispatch, BufferDeliversEachPairOnceAndDropsForgottenColliders) {
    PhysicsScene w;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    SceneObject* c = nullptr;
    w.Build([&](Scene& s) {
        a = &AddBlock(s, "a", {0.0f, 0.0f}, {1.0f, 1.0f});
        b = &AddBlock(s, "b", {5.0f, 0.0f}, {1.0f, 1.0f});
        c = &AddBlock(s, "c", {10.0f, 0.0f}, {1.0f, 1.0f});
    });
    Collider& ca = *a->GetComponent<BoxCollider>();
    Collider& cb = *b->GetComponent<BoxCollider>();
    Collider& cc = *c->GetComponent<BoxCollider>();
    platform::ContactBuffer buffer;
    buffer.AddContact(ca, cb, {}, {1.0f, 0.0f});
    buffer.AddContact(cb, ca, {}, {-1.0f, 0.0f});
    buffer.AddTrigger(ca, cb);
    buffer.AddTrigger(ca, cc);
    buffer.Forget(cc);
    buffer.Dispatch();

    EXPECT_EQ(RecordOf(*a).events, (std::vector<std::string>{"contact b", "trigger b"}));
    EXPECT_EQ(RecordOf(*b).events, (std::vector<std::string>{"contact a", "trigger a"}));
    EXPECT_TRUE(RecordOf(*c).events.empty());
    EXPECT_TRUE(buffer.Empty());
}

TEST(PhysicsDispatch, BufferDeliversEachOfManyPairsOnceInEveryStep) {
    // More pairs than the buffer first makes room for, each offered again after all the others and
    // from the other side: a pair filed before the buffer grew must still be known after it.
    constexpr int kBlocks = 300;
    PhysicsScene w;
    std::vector<SceneObject*> blocks;
    w.Build([&](Scene& s) {
        for (int i = 0; i < kBlocks; ++i) {
            blocks.push_back(&AddBlock(s, "b" + std::to_string(i), {3.0f * i, 0.0f}, {1.0f, 1.0f}));
        }
    });
    auto collider = [&](int i) -> Collider& {
        return *blocks[static_cast<size_t>(i)]->GetComponent<BoxCollider>();
    };
    platform::ContactBuffer buffer;
    for (int step = 1; step <= 2; ++step) {
        for (int i = 1; i < kBlocks; ++i) buffer.AddContact(collider(0), collider(i), {}, {1.0f, 0.0f});
        for (int i = kBlocks - 1; i >= 1; --i) buffer.AddContact(collider(i), collider(0), {}, {-1.0f, 0.0f});
        buffer.Dispatch();
        EXPECT_EQ(RecordOf(*blocks[0]).contacts, step * (kBlocks - 1));
        for (int i = 1; i < kBlocks; ++i)
            ASSERT_EQ(RecordOf(*blocks[static_cast<size_t>(i)]).contacts, step) << i;
    }
}

TEST(PhysicsDispatch, ContactsPassByComponentsWithoutHandlersAndReachOnesAddedLater) {
    PhysicsScene w;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    w.Build([&](Scene& s) {
        a = &AddBlock(s, "a", {0.0f, 0.0f}, {1.0f, 1.0f});
        b = &AddBlock(s, "b", {5.0f, 0.0f}, {1.0f, 1.0f});
    });
    Collider& ca = *a->GetComponent<BoxCollider>();
    Collider& cb = *b->GetComponent<BoxCollider>();
    platform::ContactBuffer buffer;
    buffer.AddContact(ca, cb, {}, {1.0f, 0.0f});
    buffer.Dispatch();
    // The collider handles nothing: after the first contact only the recorder is left to visit,
    // and only for contacts (no trigger entry has reached the collider yet).
    EXPECT_EQ(a->ContactHandlers(), std::vector<Component*>{&RecordOf(*a)});
    EXPECT_EQ(a->TriggerHandlers().size(), 2u);

    auto& late = a->AddComponent<PhysicsRecorder>();
    buffer.AddContact(ca, cb, {}, {1.0f, 0.0f});
    buffer.AddTrigger(ca, cb);
    buffer.Dispatch();
    EXPECT_EQ(RecordOf(*a).events, (std::vector<std::string>{"contact b", "contact b", "trigger b"}));
    EXPECT_EQ(late.events, (std::vector<std::string>{"contact b", "trigger b"}));
    EXPECT_EQ(a->TriggerHandlers(), (std::vector<Component*>{&RecordOf(*a), &late}));
}

}  // namespace
}  // namespace physics_test
