// The skeleton runtime's motion: keys sampled with their curves, bone poses through the hierarchy,
// animations applied over the setup pose, and the animation state's tracks and completion handlers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/SkeletonPose.h"
#include "platform/skeleton/TrackEntry.h"

namespace {

using platform::AnimationState;
using platform::BoneKey;
using platform::BoneProperty;
using platform::BoneTimeline;
using platform::CompletionHandler;
using platform::Ease;
using platform::KeyCurve;
using platform::SkeletonJson;
using platform::SkeletonPose;
using platform::TrackEntry;
using platform::Vec2;

// --- Interpolation -----------------------------------------------------------------------------

struct SampleCase {
    const char* name;
    // Curve of the key at 1 s alone; the keys at 3 s and 4 s keep the default, linear one.
    KeyCurve firstCurve;
    float time;
    float expected;
};

class KeySampling : public ::testing::TestWithParam<SampleCase> {};

// A key's curve governs the stretch from that key to the next. A rotation is a single number and
// is read from x.
TEST_P(KeySampling, ValueBetweenTwoKeysFollowsTheEarlierKeysCurve) {
    const SampleCase& c = GetParam();
    // 10 at 1 s, 30 at 3 s, 0 at 4 s (linear from 3 s).
    BoneTimeline timeline{0,
                          BoneProperty::Rotate,
                          {BoneKey{1.0f, {10.0f, 0.0f}, c.firstCurve}, BoneKey{3.0f, {30.0f, 0.0f}, {}},
                           BoneKey{4.0f, {0.0f, 0.0f}, {}}}};
    EXPECT_NEAR(timeline.Sample(c.time).x, c.expected, 1e-4f);
}

// The first field of a curve says whether it is stepped, the second names the easing.
constexpr KeyCurve kLinear{};
constexpr KeyCurve kEased{false, Ease::InOutSine};
constexpr KeyCurve kStepped{true, Ease::Linear};

// The fraction of the way is (time - 1) / 2 in the first stretch: 1.5 s is a quarter, so linear
// gives 10 + 20 × 0.25 = 15. At 3.5 s the second stretch is half done, from 30 down to 0, and
// gives 15 even though the first key is stepped. Outside the keys the nearest one holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeySampling,
    ::testing::Values(SampleCase{"BeforeTheFirstKeyHoldsIt", kLinear, 0.0f, 10.0f},
                      SampleCase{"OnAKeyIsItsValue", kLinear, 3.0f, 30.0f},
                      SampleCase{"LinearHalfway", kLinear, 2.0f, 20.0f},
                      SampleCase{"LinearQuarter", kLinear, 1.5f, 15.0f},
                      // InOutSine at a quarter: (1 - cos(pi / 4)) / 2 = 0.14645 of the way.
                      SampleCase{"EasedQuarterStartsSlowly", kEased, 1.5f, 10.0f + 20.0f * 0.146447f},
                      SampleCase{"EasedHalfwayIsHalfway", kEased, 2.0f, 20.0f},
                      SampleCase{"EasedThreeQuartersArrivesSlowly", kEased, 2.5f, 10.0f + 20.0f * 0.853553f},
                      SampleCase{"SteppedHoldsUntilTheNextKey", kStepped, 2.9f, 10.0f},
                      SampleCase{"SteppedJumpsAtTheNextKey", kStepped, 3.0f, 30.0f},
                      SampleCase{"LaterSegmentUsesItsOwnCurve", kStepped, 3.5f, 15.0f},
                      SampleCase{"AfterTheLastKeyHoldsIt", kLinear, 9.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Two keys at one time make a jump without a stepped curve. No time passes between them, so there
// is nothing to interpolate; at exactly that time the later one in the list wins.
TEST(KeySampling, TwoKeysAtOneTimeJumpThere) {
    BoneTimeline timeline{0,
                          BoneProperty::Translate,
                          {BoneKey{0.0f, {0, 0}, {}}, BoneKey{1.0f, {1, 0}, {}}, BoneKey{1.0f, {5, 5}, {}},
                           BoneKey{2.0f, {5, 7}, {}}}};
    // Before the jump the value heads for the first of the pair, (1, 0), not for (5, 5).
    EXPECT_EQ(timeline.Sample(0.5f), (Vec2{0.5f, 0.0f}));
    EXPECT_EQ(timeline.Sample(1.0f), (Vec2{5.0f, 5.0f}));
    EXPECT_EQ(timeline.Sample(1.5f), (Vec2{5.0f, 6.0f}));
}

// --- Poses and animations ----------------------------------------------------------------------

constexpr const char* kArm = R"({
  "bones": [
    {"name": "root"},
    {"name": "shoulder", "parent": "root", "position": [1, 0], "rotation": 90},
    {"name": "hand", "parent": "shoulder", "position": [2, 0], "scale": [0.5, 0.5]}
  ],
  "slots": [
    {"name": "Arm", "bone": "shoulder", "attachment": "arm",
     "attachments": [{"name": "arm", "picture": "Box"}, {"name": "fist", "picture": "Ball"}]},
    {"name": "Hand", "bone": "hand", "attachment": "hand", "attachments": [{"name": "hand", "picture": "Ball"}]}
  ],
  "animations": [
    {"name": "wave", "duration": 2,
     "bones": [{"bone": "shoulder", "rotate": [{"time": 0, "value": 0}, {"time": 1, "value": -90}]},
               {"bone": "hand", "translate": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [1, 0]}],
                                "scale": [{"time": 0, "value": [2, 4]}]}],
     "slots": [{"slot": "Hand", "attachment": [{"time": 0.5, "name": null}, {"time": 1.5, "name": "hand"}]},
               {"slot": "Arm", "attachment": [{"time": 1, "name": "fist"}]}]},
    {"name": "attack", "duration": 0.3, "bones": [{"bone": "hand", "rotate": [{"time": 0, "value": 0}, {"time": 0.3, "value": 45}]}]},
    {"name": "Idle", "duration": 1.5, "bones": [{"bone": "root", "translate": [{"time": 0, "value": [0, 0]}, {"time": 1.5, "value": [0, 0.1]}]}]}
  ]
})";

// Positions pass through the sine and cosine of the parents' turns, so they are compared with a
// tolerance.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Bones are addressed by their order in the JSON: 0 is the root, 1 the shoulder, 2 the hand. World
// values can be read straight after construction, without an update call.
TEST(SkeletonPose, ABoneStandsWhereItsParentsTurnAndScaleTakeIt) {
    SkeletonPose pose(SkeletonJson::Read(kArm, "arm.json"));
    // The shoulder is turned a quarter anticlockwise, so the hand two units along it is above it.
    ExpectNear(pose.World(2).position, {1.0f, 2.0f});
    EXPECT_FLOAT_EQ(pose.World(2).rotation, 90.0f);
    EXPECT_EQ(pose.World(2).scale, (Vec2{0.5f, 0.5f}));
    // Bone gives the local pose. After changing it, call UpdateWorldTransforms before reading
    // World. Doubling the root moves the shoulder to (2, 0) and stretches the hand's offset from 2
    // to 4, and the hand's scale becomes 0.5 × 2 = 1.
    pose.Bone(0).scale = {2.0f, 2.0f};
    pose.UpdateWorldTransforms();
    ExpectNear(pose.World(2).position, {2.0f, 4.0f});
    EXPECT_EQ(pose.World(2).scale, (Vec2{1.0f, 1.0f}));
}

// At 0.5 s the shoulder's key value is halfway to -90, so -45 is added to its setup 90. The hand's
// key value (0.5, 0) is added to its setup (2, 0). The single scale key (2, 4) multiplies the
// setup 0.5 to give (1, 2).
TEST(SkeletonAnimation, KeysAddToTheSetupRotationAndPositionAndMultiplyItsScale) {
    auto data = SkeletonJson::Read(kArm, "arm.json");
    SkeletonPose pose(data);
    data->FindAnimation("wave")->Apply(pose, 0.5f);
    EXPECT_FLOAT_EQ(pose.Bone(1).rotation, 90.0f - 45.0f);
    ExpectNear(pose.Bone(2).position, {2.5f, 0.0f});
    EXPECT_EQ(pose.Bone(2).scale, (Vec2{1.0f, 2.0f}));
    EXPECT_EQ(pose.Bone(0).position, (Vec2{})) << "a bone the animation leaves alone keeps its pose";
}

// Slots are numbered in JSON order, Arm 0 and Hand 1. An attachment is an index into its slot's
// list, and -1 means that nothing is shown, which a key with a null name sets. The same pose is
// used throughout, so each Apply works on what the one before left.
TEST(SkeletonAnimation, AttachmentKeysHideAndShowSlotsAndLeaveThemBeforeTheFirstKey) {
    auto data = SkeletonJson::Read(kArm, "arm.json");
    const platform::Animation& wave = *data->FindAnimation("wave");
    SkeletonPose pose(data);
    wave.Apply(pose, 0.4f);
    EXPECT_EQ(pose.Attachment(1), 0);
    EXPECT_EQ(pose.Attachment(0), 0) << "before its first key the slot keeps the setup attachment";
    // The hand was hidden from 0.5 s on, and the arm's key at exactly 1 s already counts, giving
    // index 1, the fist.
    wave.Apply(pose, 1.0f);
    EXPECT_EQ(pose.Attachment(1), -1);
    EXPECT_EQ(pose.Attachment(0), 1);
    wave.Apply(pose, 1.9f);
    EXPECT_EQ(pose.Attachment(1), 0);
    pose.SetToSetupPose();
    EXPECT_EQ(pose.Attachment(0), 0);
}

// --- Animation state: tracks and completion handlers ---------------------------------------------

/// Counts the completions it is told of, and can act on them as the game's components do.
struct Listener {
    // Needed just when returnToIdle is set, as OnComplete does not touch it otherwise.
    AnimationState* state = nullptr;
    std::vector<std::string> completed;
    bool returnToIdle = false;

    // Notes the animation's name first, then optionally changes the state from inside the
    // callback: it replaces the entry that has just completed and takes away one of its own
    // registrations.
    void OnComplete(TrackEntry& entry) {
        completed.push_back(entry.GetAnimation().name);
        if (!returnToIdle) return;
        state->SetAnimation(0, "Idle", true);
        state->RemoveCompleteHandler(Handler());
    }
    // Builds a new value on each call, so removal has to match by object and method. The handler
    // points at this listener, which must therefore stay in place while it is registered.
    CompletionHandler Handler() { return {this, &Listener::OnComplete}; }
};

/// Runs `seconds` in frames of 1/60 s.
void Advance(AnimationState& state, float seconds) {
    // Adding 0.5 rounds to the nearest frame; a product just below a whole number would otherwise
    // lose one. For 0.32 s, 19.2 becomes 19 frames, or about 0.317 s, still past the 0.3 s attack.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) state.Update(1.0f / 60.0f);
}

struct HandlerCase {
    const char* name;
    const char* animation;
    bool loop;
    int added;
    // Removals happen after the additions and before any time passes.
    int removed;
    float seconds;
    int expectedCalls;
};

class CompletionCounting : public ::testing::TestWithParam<HandlerCase> {};

// Registrations are counted, not merged: adding the same handler twice calls it twice, and each
// removal takes away one. Surplus removals leave the count at zero.
TEST_P(CompletionCounting, EachRegistrationIsCalledOncePerCompletion) {
    const HandlerCase& c = GetParam();
    AnimationState state(SkeletonJson::Read(kArm, "arm.json"));
    Listener listener;
    ASSERT_NE(state.SetAnimation(0, c.animation, c.loop), nullptr);
    for (int i = 0; i < c.added; ++i) state.AddCompleteHandler(listener.Handler());
    for (int i = 0; i < c.removed; ++i) state.RemoveCompleteHandler(listener.Handler());
    EXPECT_EQ(state.CompleteHandlerCount(), std::max(c.added - c.removed, 0));
    Advance(state, c.seconds);
    EXPECT_EQ(static_cast<int>(listener.completed.size()), c.expectedCalls);
}

// Attack lasts 0.3 s and Idle 1.5 s. In 4.6 s Idle ends at 1.5, 3.0 and 4.5, so one registration
// gets three calls; in 3.1 s it ends twice, so two registrations get four.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompletionCounting,
    ::testing::Values(HandlerCase{"OnceBeforeItsEnd", "attack", false, 1, 0, 0.25f, 0},
                      HandlerCase{"OnceJustPastItsEnd", "attack", false, 1, 0, 0.32f, 1},
                      HandlerCase{"OnceCompletesOnlyOnce", "attack", false, 1, 0, 3.0f, 1},
                      HandlerCase{"AddedTwiceCalledTwice", "attack", false, 2, 0, 0.5f, 2},
                      HandlerCase{"AddedTwiceRemovedOnceCalledOnce", "attack", false, 2, 1, 0.5f, 1},
                      HandlerCase{"RemovedAsOftenAsAddedNotCalled", "attack", false, 2, 2, 0.5f, 0},
                      HandlerCase{"RemovingMoreThanAddedIsHarmless", "attack", false, 1, 3, 0.5f, 0},
                      HandlerCase{"LoopCompletesAtTheEndOfEachLoop", "Idle", true, 1, 0, 4.6f, 3},
                      HandlerCase{"LoopTwiceAddedTwiceAPerLoop", "Idle", true, 2, 0, 3.1f, 4},
                      HandlerCase{"LoopBeforeItsFirstEnd", "Idle", true, 1, 0, 1.4f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Handlers belong to the state, not to an entry, so the one added before the first play still
// serves the second. The two plays together exceed 0.3 s by the first check, but the second has
// run just 0.2 s; the last 0.12 s takes it past its end.
TEST(AnimationStateTracks, SettingAnAnimationAgainRestartsItAndTheCutShortPlayDoesNotComplete) {
    AnimationState state(SkeletonJson::Read(kArm, "arm.json"));
    Listener listener;
    state.AddCompleteHandler(listener.Handler());
    state.SetAnimation(0, "attack", false);
    Advance(state, 0.2f);
    TrackEntry* again = state.SetAnimation(0, "attack", false);
    EXPECT_FLOAT_EQ(again->TrackTime(), 0.0f);
    Advance(state, 0.2f);
    EXPECT_TRUE(listener.completed.empty());
    Advance(state, 0.12f);
    EXPECT_EQ(listener.completed, (std::vector<std::string>{"attack"}));
}

// Ten attacks start 0.1 s apart, each cutting the one before short, so only the last completes,
// with ten registrations waiting. The first call already swaps the track to Idle and removes a
// registration, yet the other nine must still be called.
TEST(AnimationStateTracks, HandlersThatReturnToIdleAndRemoveOneEachAreAllCalledAndLeaveNone) {
    AnimationState state(SkeletonJson::Read(kArm, "arm.json"));
    Listener listener;
    listener.state = &state;
    listener.returnToIdle = true;
    for (int ball = 0; ball < 10; ++ball) {
        state.SetAnimation(0, "attack", false);
        state.AddCompleteHandler(listener.Handler());
        Advance(state, 0.1f);
    }
    Advance(state, 0.35f);
    EXPECT_EQ(listener.completed.size(), 10u) << "every registration of the moment is called";
    EXPECT_EQ(state.CompleteHandlerCount(), 0);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->GetAnimation().name, "Idle");
    EXPECT_TRUE(state.GetCurrent(0)->Loop());
    // Long enough for Idle to end twice, which would show up here had a registration been left.
    Advance(state, 3.1f);
    EXPECT_EQ(listener.completed.size(), 10u) << "the idle loop's completions call nothing";
}

// Each call registers the handler once more, so calling new registrations within the same
// completion would never come to an end. The first end of Idle makes one call, and the second, at
// 3.0 s, makes two: three in total.
TEST(AnimationStateTracks, AHandlerAddedDuringACompletionIsCalledFromTheNextOne) {
    struct Adder {
        AnimationState* state;
        int calls = 0;
        void OnComplete(TrackEntry&) {
            ++calls;
            state->AddCompleteHandler({this, &Adder::OnComplete});
        }
    };
    AnimationState state(SkeletonJson::Read(kArm, "arm.json"));
    Adder adder{&state};
    state.AddCompleteHandler({&adder, &Adder::OnComplete});
    state.SetAnimation(0, "Idle", true);
    Advance(state, 1.6f);
    EXPECT_EQ(adder.calls, 1);
    Advance(state, 1.5f);
    EXPECT_EQ(adder.calls, 3);
}

TEST(AnimationStateTracks, AnEntryReplacedByItsOwnHandlerStaysWholeAndIsLaterSetAfresh) {
    // Replaced entries are kept and set afresh for later animations, but not while a completion
    // still hands one to its handlers.
    struct Replacer {
        AnimationState* state;
        std::string seen;
        int seenCompletions = 0;
        void OnComplete(TrackEntry& entry) {
            // The handler stays registered, so completions of other animations must be let through
            // untouched.
            if (entry.GetAnimation().name != "attack") return;
            state->SetAnimation(0, "Idle", true);
            // The second call asks for another entry just after the attack's was replaced. If that
            // one were already up for reuse, it would turn into Idle here and the lines below
            // would read the wrong name and count.
            state->SetAnimation(0, "Idle", true);
            seen = entry.GetAnimation().name;
            seenCompletions = entry.Completions();
        }
    };
    AnimationState state(SkeletonJson::Read(kArm, "arm.json"));
    Replacer replacer{&state, {}, 0};
    state.AddCompleteHandler({&replacer, &Replacer::OnComplete});
    state.SetAnimation(0, "attack", false);
    Advance(state, 0.5f);
    EXPECT_EQ(replacer.seen, "attack") << "the entry being handled was set to another animation";
    EXPECT_EQ(replacer.seenCompletions, 1);
    // In the second and third rounds the attack finishes within the 0.4 s and the handler goes
    // back to Idle, so entries keep being replaced. The attack set next must carry over no time,
    // loop flag or completions from earlier use.
    for (int shot = 0; shot < 3; ++shot) {
        Advance(state, 0.4f);
        TrackEntry* again = state.SetAnimation(0, "attack", false);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetAnimation().name, "attack");
        EXPECT_FALSE(again->Loop());
        EXPECT_FLOAT_EQ(again->TrackTime(), 0.0f);
        EXPECT_EQ(again->Completions(), 0);
        EXPECT_EQ(state.GetCurrent(0), again);
    }
}

// A refused call returns null and leaves the running animation in place. A negative track is
// refused in the same way, even with a known name.
TEST(AnimationStateTracks, AnUnknownNameChangesNothing) {
    AnimationState state(SkeletonJson::Read(kArm, "arm.json"));
    state.SetAnimation(0, "Idle", true);
    EXPECT_EQ(state.SetAnimation(0, "idle", true), nullptr) << "names match exactly, case included";
    EXPECT_EQ(state.GetCurrent(0)->GetAnimation().name, "Idle");
    EXPECT_EQ(state.SetAnimation(-1, "Idle", true), nullptr);
}

// At 0.3 s the attack has turned the hand by its full 45, while the wave has turned the shoulder
// by 0.3 × -90 = -27 from its setup 90.
TEST(AnimationStateTracks, AHigherTrackOverridesALowerOneOnTheSameBone) {
    auto data = SkeletonJson::Read(kArm, "arm.json");
    AnimationState state(data);
    state.SetAnimation(0, "wave", true);
    state.SetAnimation(1, "attack", false);
    Advance(state, 0.3f);
    SkeletonPose pose(data);
    // Update moves time forward; the pose changes when Apply writes the tracks into it.
    state.Apply(pose);
    // The time is a sum of 18 float frames and the attack turns 150 degrees per second, hence the
    // wider tolerance.
    EXPECT_NEAR(pose.Bone(2).rotation, 45.0f, 0.01f);
    EXPECT_NEAR(pose.Bone(1).rotation, 90.0f - 27.0f, 0.01f) << "track 0 still moves the shoulder";
}

TEST(AnimationStateTracks, ALoopWrapsItsTimeAndASinglePlayHoldsItsEnd) {
    AnimationState state(SkeletonJson::Read(kArm, "arm.json"));
    TrackEntry* idle = state.SetAnimation(0, "Idle", true);
    TrackEntry* attack = state.SetAnimation(1, "attack", false);
    state.Update(2.0f);
    EXPECT_NEAR(idle->AnimationTime(), 0.5f, 1e-5f);
    EXPECT_EQ(idle->Completions(), 1);
    EXPECT_FLOAT_EQ(attack->AnimationTime(), 0.3f);
}

}  // namespace
