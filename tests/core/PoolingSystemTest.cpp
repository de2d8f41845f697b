// The object pool: reuse order, growth, the grace period before returns are reported, both returns.
#include <gtest/gtest.h>

#include "core/HelpPoolObject.h"
#include "core/PoolingSystem.h"
#include "platform/engine/SceneObject.h"
#include "support/Harness.h"

namespace {

using platform::SceneObject;
using testing_support::Harness;
using volley::PoolID;
using volley::PoolingSystem;

// Sets up a PoolingSystem in a bare scene and follows copies between its two lists: a request
// moves a resting copy into the active list or makes a new one, and an explicit return or a
// deactivation after the grace period moves it back. The tests read those lists directly. Build
// has to come first in each test, because the pool and template pointers are null until it has
// run.
class Pool : public ::testing::Test {
protected:
    /// A scene with one pool whose Block entry starts with `startValue` copies.
    PoolingSystem& Build(int startValue, bool noneFirst = false) {
        h.Load("Game", [&](platform::Scene& s) {
            blockTemplate = &s.CreateTemplate("Block");
            blockTemplate->SetPosition({0.0f, 7.0f});
            pool = &s.CreateObject("Pool").AddComponent<PoolingSystem>();
            // Placed ahead of the Block entry, so a set-up that stopped at it would leave no Block
            // copies.
            if (noneFirst) pool->_poolObjects.push_back({PoolID::None, blockTemplate, {}, {}, 1});
            pool->_poolObjects.push_back({PoolID::Block, blockTemplate, {}, {}, startValue});
        });
        h.Step();
        return *pool;
    }
    /// Hands out a copy and lets it live past the grace period.
    SceneObject* TakeArmed() {
        SceneObject* copy = pool->CreateNewObjectInPool(PoolID::Block);
        // Eight frames of 1/60 s are about 0.133 s, past the grace period with a little to spare.
        h.Step(8);  // > 0.1 s of game time
        return copy;
    }
    // Counts entries of the list, so one whose object has been destroyed still adds to it.
    int Resting() { return static_cast<int>(pool->Entry(PoolID::Block)->_inActiveList.size()); }
    int InUse() { return static_cast<int>(pool->Entry(PoolID::Block)->_activeList.size()); }

    Harness h;
    SceneObject* blockTemplate = nullptr;
    PoolingSystem* pool = nullptr;
};

TEST_F(Pool, StartCopiesRestInactiveUnderThePool) {
    Build(3);
    EXPECT_EQ(Resting(), 3);
    SceneObject* first = pool->Entry(PoolID::Block)->_inActiveList.front().Get();
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), &pool->Owner());
    EXPECT_EQ(first->GetComponent<volley::HelpPoolObject>()->Type, PoolID::Block);
}

TEST_F(Pool, CopiesAreHandedOutInTheOrderTheyCameToRestThenNewOnesForGood) {
    Build(3);
    auto& resting = pool->Entry(PoolID::Block)->_inActiveList;
    // The pointers are copied out first because `resting` refers to the live list, which shrinks
    // with each request below.
    std::vector<SceneObject*> expected{resting[0].Get(), resting[1].Get(), resting[2].Get()};
    for (SceneObject* e : expected) EXPECT_EQ(pool->CreateNewObjectInPool(PoolID::Block), e);
    SceneObject* fourth = pool->CreateNewObjectInPool(PoolID::Block);
    EXPECT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->IsActiveInScene());
    EXPECT_EQ(InUse(), 4);
    // The fourth copy, made on demand, also belongs to the pool, and the three handed out have
    // kept it as their parent.
    EXPECT_EQ(pool->Owner().ChildCount(), 4);
}

TEST_F(Pool, WithNoStartCopiesTheFirstRequestMakesAnActiveCopy) {
    Build(0);
    EXPECT_EQ(Resting(), 0);
    SceneObject* copy = pool->CreateNewObjectInPool(PoolID::Block);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsActiveInScene());
    EXPECT_EQ(InUse(), 1);
}

TEST_F(Pool, AReusedCopyIsPutAtTheTemplatesPosition) {
    Build(1);
    // The copy must be past the grace period, or its deactivation would not bring it back for
    // reuse.
    SceneObject* copy = TakeArmed();
    copy->SetPosition({3.0f, -2.0f});
    copy->SetActive(false);
    // The template moves after the copy was made, which shows that the position is read at each
    // hand-out and not kept from creation.
    blockTemplate->SetPosition({1.0f, 9.0f});
    EXPECT_EQ(pool->CreateNewObjectInPool(PoolID::Block), copy);
    EXPECT_NEAR(copy->Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(copy->Position().y, 9.0f, 1e-5f);
}

TEST_F(Pool, DeactivationIsReportedOnlyAfterTheGracePeriod) {
    Build(2);
    SceneObject* early = pool->CreateNewObjectInPool(PoolID::Block);
    h.Step(3);  // 0.05 s: not armed yet
    early->SetActive(false);
    EXPECT_EQ(InUse(), 1);  // still counted in use, and never handed out again
    EXPECT_EQ(Resting(), 1);

    // The early copy never came back, so this takes the second start copy and empties the resting
    // list; the one entry found afterwards must be this copy.
    SceneObject* late = TakeArmed();
    late->SetActive(false);
    EXPECT_EQ(Resting(), 1);
    EXPECT_EQ(pool->Entry(PoolID::Block)->_inActiveList.back().Get(), late);
}

TEST_F(Pool, AnExplicitReturnThenADeactivationMovesTheCopyOnce) {
    Build(1);
    SceneObject* copy = TakeArmed();
    pool->InActiveObject(*copy);
    // Were this second report to count as well, the copy would rest twice and could be handed to
    // two users at once.
    copy->SetActive(false);
    EXPECT_EQ(Resting(), 1);
    EXPECT_EQ(InUse(), 0);
}

TEST_F(Pool, ADestroyedCopyAtTheFrontMakesEveryLaterRequestANewCopy) {
    Build(1);
    SceneObject* resting = pool->Entry(PoolID::Block)->_inActiveList.front().Get();
    h.Scene().Destroy(*resting);
    // The step lets the destruction take effect, while the list keeps its entry for the lost copy.
    h.Step();
    SceneObject* a = pool->CreateNewObjectInPool(PoolID::Block);
    SceneObject* b = pool->CreateNewObjectInPool(PoolID::Block);
    EXPECT_NE(a, b);
    EXPECT_EQ(Resting(), 1);  // the destroyed one stays at the front
}

TEST_F(Pool, AnEntryOfKindNoneIsSkippedAndLoggedAndTheNextIsSetUp) {
    Build(2, true);
    EXPECT_TRUE(h.LogLines().Contains("No ID"));
    EXPECT_EQ(Resting(), 2);
    EXPECT_EQ(pool->CreateNewObjectInPool(PoolID::None), nullptr);
    EXPECT_TRUE(h.LogLines().Contains("No pool object was created"));
}

TEST_F(Pool, QueriesOfKinds) {
    Build(1);
    EXPECT_EQ(pool->GetListType(), (std::vector<PoolID>{PoolID::Block}));
    EXPECT_TRUE(h.LogLines().Contains("sad : 1"));
    EXPECT_EQ(pool->GetListActiveObject(PoolID::ExtraBall), nullptr);
    EXPECT_EQ(h.LogLines().Count("No pool object was created"), 1);
    // Compared by address: the caller gets the pool's own list and not a copy, so later hand-outs
    // and returns show through it.
    EXPECT_EQ(pool->GetListActiveObject(PoolID::Block), &pool->Entry(PoolID::Block)->_activeList);
}

TEST(PoolSetUp, WithoutEntriesThePoolSaysSo) {
    Harness h;
    // Built by hand, because the fixture's Build always adds at least one entry.
    h.Load("Game", [](platform::Scene& s) { s.CreateObject("Pool").AddComponent<PoolingSystem>(); });
    EXPECT_TRUE(h.LogLines().Contains("No Pool Object"));
}

}  // namespace
