/*
 * Checks easing curves, tweens and the TweenAnimation component, mostly by moving or scaling an
 * object in a harness scene and looking at it after a known number of frames. The shared fixture
 * installs the Tweens subsystem first and then loads a scene with one block at (1, 3). Tests step
 * the harness to pass time through the game clock, or call Advance to hand the tweens an amount of
 * time directly. The looping and easing tests need no engine: they step a probe tween or call
 * ApplyEase. The component's tests extend the fixture and configure the component while its object
 * is inactive, so that enabling it starts from finished settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UIImage.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "support/Harness.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::SceneObject;
using platform::TweenAnimation;
using platform::TweenAnimationKind;
using platform::TweenHandle;
using platform::Tweens;
using platform::Vec2;

// For values reached part way, where float rounding creeps in. Final positions are compared with
// EXPECT_EQ instead, because a finished tween must land exactly on its target.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : tweens(Tweens::Install(h.GetEngine())) {
        h.Load("Field", [this](platform::Scene& s) {
            block = &s.CreateObject("Block");
            block->SetPosition({1, 3});
        });
    }

    // Must stay declared before tweens: members are initialised in this order, and the reference
    // is obtained from the harness's engine.
    testing_support::Harness h;
    Tweens& tweens;
    SceneObject* block = nullptr;
};

struct MoveCase {
    float speed;
    float duration;
};

// TweenTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class MoveToAtSpeed : public TweenTest, public ::testing::WithParamInterface<MoveCase> {};

// The duration is in game seconds, so the same checks hold at every speed.
TEST_P(MoveToAtSpeed, HalfwayInTimeIsThreeQuartersOfTheWayAndTheEndIsExact) {
    const MoveCase& c = GetParam();
    h.SetSpeed(c.speed);
    int completions = 0;
    tweens.MoveTo(*block, {1, 2}, c.duration).OnComplete([&] { ++completions; });
    const double start = h.Now();
    h.StepGameSeconds(c.duration / 2);
    // OutQuad at half time: 1 − 0.5² = 0.75 of the way.
    ExpectNear(block->Position(), {1, 2.25f});
    EXPECT_EQ(completions, 0);
    h.StepGameSeconds(c.duration / 2);
    EXPECT_EQ(block->Position(), (Vec2{1, 2}));
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(h.Now() - start, c.duration, 1e-6);
    // Further frames must neither call the callback again nor keep the finished tween in the list.
    h.Step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// In each case half the duration is a whole number of frames, so the halfway check does not fall
// between two: 15 frames for 0.5 s at speed 1, 5 for 0.5 s at speed 3, 30 for 1 s at speed 1, and
// 15 for 1.5 s at speed 3. Keep to this when adding a case.
INSTANTIATE_TEST_SUITE_P(Speeds, MoveToAtSpeed,
                         ::testing::Values(MoveCase{1.0f, 0.5f}, MoveCase{3.0f, 0.5f}, MoveCase{1.0f, 1.0f},
                                           MoveCase{3.0f, 1.5f}));

TEST_F(TweenTest, AtSpeedThreeTheMoveTakesAThirdOfTheFrames) {
    int framesAtOne = 0;
    int framesAtThree = 0;
    bool done = false;
    tweens.MoveTo(*block, {1, 2}, 0.5f).OnComplete([&] { done = true; });
    while (!done) {
        h.Step();
        ++framesAtOne;
    }
    h.SetSpeed(3.0f);
    // Both callbacks set the same flag, so it is cleared before the second loop.
    done = false;
    tweens.MoveTo(*block, {1, 3}, 0.5f).OnComplete([&] { done = true; });
    while (!done) {
        h.Step();
        ++framesAtThree;
    }
    // 0.5 s at 60 frames a second is 30 frames; at speed 3 each frame counts for 0.05 s, which
    // makes 10.
    EXPECT_EQ(framesAtOne, 30);
    EXPECT_EQ(framesAtThree, 10);
}

TEST_F(TweenTest, GameSpeedZeroHoldsTheTween) {
    tweens.MoveTo(*block, {1, 2}, 0.5f);
    h.Step(6);
    const Vec2 held = block->Position();
    h.SetSpeed(0.0f);
    h.Step(30);
    EXPECT_EQ(block->Position(), held);
    // The tween is held, not ended: it stays in the list while game time stands still.
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

struct ClockCase {
    const char* name;
    float speed;
    bool unscaled;
    bool suspended;
    /// Of the way along a linear move of 0.5 s after 0.1 s of real frames.
    float progress;
};

class TweenClock : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

// An unscaled tween ignores the speed factor but not suspension, which stops both kinds.
TEST_P(TweenClock, AGameTimeTweenFollowsTheSpeedAndAnUnscaledOneRealTimeUnlessSuspended) {
    const ClockCase& c = GetParam();
    h.SetSpeed(c.speed);
    h.GetEngine().Clock().SetSuspended(c.suspended);
    tweens.MoveTo(*block, {1, 2}, 0.5f).SetEase(Ease::Linear).SetUnscaled(c.unscaled);
    h.Step(6);  // 0.1 s of real frames
    // The move is one unit down, from y 3 to y 2, so the progress can be subtracted from 3 as it
    // is.
    ExpectNear(block->Position(), {1, 3.0f - c.progress});
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

// The progress is 0.1 s times the rate, divided by 0.5 s: 0.2 at normal pace and 0.6 for game time
// at speed 3.
INSTANTIATE_TEST_SUITE_P(
    Clocks, TweenClock,
    ::testing::Values(ClockCase{"GameTimeAtSpeedOne", 1.0f, false, false, 0.2f},
                      ClockCase{"GameTimeAtSpeedZeroStands", 0.0f, false, false, 0.0f},
                      ClockCase{"UnscaledAtSpeedZeroRuns", 0.0f, true, false, 0.2f},
                      ClockCase{"GameTimeAtSpeedThree", 3.0f, false, false, 0.6f},
                      ClockCase{"UnscaledAtSpeedThreeKeepsItsPace", 3.0f, true, false, 0.2f},
                      ClockCase{"UnscaledStandsWhileSuspended", 1.0f, true, true, 0.0f},
                      ClockCase{"GameTimeStandsWhileSuspended", 1.0f, false, true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, TheStartIsWhereTheObjectStandsAtTheFirstStep) {
    tweens.MoveTo(*block, {0, 0}, 0.5f).SetEase(Ease::Linear);
    // Moved after the tween was made but before its first step. Half way from (2, 2) to the origin
    // is (1, 1); a start taken when the tween was made would give (0.5, 1.5).
    block->SetPosition({2, 2});
    h.StepGameSeconds(0.25);
    ExpectNear(block->Position(), {1, 1});
}

TEST_F(TweenTest, ZeroDurationArrivesAtTheNextAdvanceAndCompletesOnce) {
    int completions = 0;
    tweens.MoveTo(*block, {4, 4}, 0.0f).OnComplete([&] { ++completions; });
    // MoveTo itself moves nothing, even with no duration to wait out.
    EXPECT_EQ(block->Position(), (Vec2{1, 3}));
    // Advancing by no time at all is enough to finish a tween of zero duration.
    tweens.Advance(0.0f);
    EXPECT_EQ(block->Position(), (Vec2{4, 4}));
    EXPECT_EQ(completions, 1);
    tweens.Advance(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AKilledTweenStopsWhereItStandsWithoutItsCallback) {
    bool completed = false;
    // The handle outlives the tween: after the kill it reports inactive and gives null, and
    // killing through it again does nothing.
    TweenHandle handle = tweens.MoveTo(*block, {1, 2}, 0.5f);
    handle.OnComplete([&] { completed = true; });
    h.Step(5);
    EXPECT_TRUE(handle.IsActive());
    handle.Kill();
    const Vec2 stopped = block->Position();
    h.Step(60);
    EXPECT_EQ(block->Position(), stopped);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(handle.Get(), nullptr);
    handle.Kill();  // harmless once gone
}

TEST_F(TweenTest, ATweenOfADestroyedObjectStops) {
    bool completed = false;
    TweenHandle handle = tweens.MoveTo(*block, {1, 2}, 0.5f).OnComplete([&] { completed = true; });
    h.Step(5);
    h.Scene().Destroy(*block);
    // Long enough for the 0.5 s move to have finished, had it gone on without its object.
    h.Step(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenOfADeactivatedObjectStopsSoAPooledObjectIsNotMovedOn) {
    bool completed = false;
    tweens.MoveTo(*block, {1, 2}, 0.5f).OnComplete([&] { completed = true; });
    h.Step(5);
    block->SetActive(false);
    // One frame passes with the block inactive before it is reused. The old move must not return
    // when the block is switched on and placed elsewhere, as a pool would do.
    h.Step();
    block->SetActive(true);
    block->SetPosition({-2, 5});
    h.Step(60);
    EXPECT_EQ(block->Position(), (Vec2{-2, 5}));
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillAllEndsEveryTweenOfOneObject) {
    SceneObject& other = h.Scene().CreateObject("Other");
    tweens.MoveTo(*block, {0, 0}, 1.0f);
    tweens.MoveTo(*block, {5, 5}, 1.0f);
    TweenHandle kept = tweens.MoveTo(other, {2, 2}, 1.0f);
    // The count returned covers the block's two tweens and not the one on the other object.
    EXPECT_EQ(tweens.KillAll(*block), 2);
    h.Step();
    EXPECT_EQ(tweens.ActiveCount(), 1);
    EXPECT_TRUE(kept.IsActive());
    // Both were killed before their first step, so the block never left its place.
    EXPECT_EQ(block->Position(), (Vec2{1, 3}));
}

TEST_F(TweenTest, ACallbackMayStartTheNextTweenWhichWaitsForTheNextAdvance) {
    std::vector<std::string> order;
    tweens.MoveTo(*block, {1, 2}, 0.0f).OnComplete([&] {
        order.push_back("first");
        // Started from inside Advance. It has no duration, yet it must not run in the same pass;
        // otherwise a chain of such tweens would collapse into one call.
        tweens.MoveTo(*block, {1, 1}, 0.0f).OnComplete([&] { order.push_back("second"); });
    });
    tweens.Advance(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    EXPECT_EQ(block->Position(), (Vec2{1, 2}));
    tweens.Advance(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(block->Position(), (Vec2{1, 1}));
}

TEST_F(TweenTest, UpdateAppliesAProgressThroughTheEasing) {
    // Update takes a fraction of the way, not seconds, so the duration of 2 s plays no part in the
    // results.
    platform::MoveTween move(*block, {1, 1}, 2.0f);
    move.Update(0.5f);
    ExpectNear(block->Position(), {1, 1.5f});  // 0.75 of the way from y 3 to y 1
    move.SetEase(Ease::Linear);
    move.Update(0.25f);
    // Measured from the original start, not from where the last call left the block: a quarter of
    // the way from y 3 to y 1 is 2.5.
    ExpectNear(block->Position(), {1, 2.5f});
    move.Update(2.0f);  // clamped
    ExpectNear(block->Position(), {1, 1});
}

/// Records the progress it is given.
class ProbeTween : public platform::Tween {
public:
    using Tween::Tween;
    std::vector<float> seen;

protected:
    // Receives the value after easing, so tests that want to see plain progress choose Linear.
    void Apply(float eased) override { seen.push_back(eased); }
};

TEST(Tween, YoyoLoopsGoBackAndForthAndEndWhereTheLastLoopEnds) {
    ProbeTween tween(1.0f);
    tween.SetEase(Ease::Linear);
    // The count includes the way back: two loops are one forward and one backward, 2 s in all,
    // which the four steps of 0.5 s use up exactly.
    tween.SetLoops(2, LoopType::Yoyo);
    bool completed = false;
    tween.OnComplete([&] { completed = true; });
    for (int i = 0; i < 4; ++i) tween.Step(0.5f);
    ASSERT_EQ(tween.seen.size(), 4u);
    EXPECT_FLOAT_EQ(tween.seen[0], 0.5f);
    EXPECT_FLOAT_EQ(tween.seen[1], 1.0f);  // the turn: backward cycle at its start
    EXPECT_FLOAT_EQ(tween.seen[2], 0.5f);
    EXPECT_FLOAT_EQ(tween.seen[3], 0.0f);
    EXPECT_TRUE(completed);
}

TEST(Tween, RestartLoopsAndEndlessLoopsNeverComplete) {
    ProbeTween tween(1.0f);
    tween.SetEase(Ease::Linear);
    // A count of -1 repeats without end.
    tween.SetLoops(-1, LoopType::Restart);
    for (int i = 0; i < 9; ++i) tween.Step(0.75f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(tween.seen.back(), 0.75f, 1e-5f);  // 6.75 s into cycles of 1 s
    // The second step reaches 1.5 s. The 0.5 s beyond the first cycle carries over into the next
    // one and is not dropped at the restart.
    EXPECT_NEAR(tween.seen[1], 0.5f, 1e-5f);
}

TEST(Tween, OneLargeStepFinishesEveryLoop) {
    ProbeTween tween(0.5f);
    tween.SetLoops(3, LoopType::Restart);
    int completions = 0;
    tween.OnComplete([&] { ++completions; });
    // Three loops of 0.5 s need 1.5 s. A step of 10 s passes them all, yet completion is reported
    // once and the last value is the end of a loop.
    tween.Step(10.0f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(tween.seen.back(), 1.0f);
}

struct EaseCase {
    Ease ease;
    float t;
    float value;
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easing, KnownValues) {
    EXPECT_NEAR(platform::ApplyEase(GetParam().ease, GetParam().t), GetParam().value, 1e-5f);
}

// OutBack goes past its target before settling, hence a value above 1 at 0.7. The last two cases
// lie outside 0 to 1 and show that the input is clamped: unclamped, InCubic at -1 would give -1,
// and OutQuad at 2 would fall back to 0.
INSTANTIATE_TEST_SUITE_P(
    Curves, Easing,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::OutQuad, 1.0f, 1.0f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::OutSine, 1.0f, 1.0f}, EaseCase{Ease::OutBack, 0.0f, 0.0f},
                      EaseCase{Ease::OutBack, 1.0f, 1.0f}, EaseCase{Ease::OutBack, 0.7f, 1.0801995f},
                      EaseCase{Ease::InCubic, -1.0f, 0.0f}, EaseCase{Ease::OutQuad, 2.0f, 1.0f}));

class TweenAnimationTest : public TweenTest {
protected:
    /// A block's appearance, authored on the object while it is inactive (as scenes and templates
    /// are), then shown.
    TweenAnimation& Appearance(SceneObject& object, bool show = true) {
        // Switched off before the component is added, so autoplay cannot begin with the default
        // settings. A template is left as it is.
        if (!object.IsTemplate()) object.SetActive(false);
        auto& animation = object.AddComponent<TweenAnimation>();
        animation.kind = TweenAnimationKind::Scale;
        animation.fromScale = {0, 0};
        animation.toScale = {1, 1};
        animation.duration = 0.5f;
        animation.ease = Ease::Linear;
        // Enabling the object is what starts autoplay. Pass show as false to change more settings
        // first.
        if (show && !object.IsTemplate()) object.SetActive(true);
        return animation;
    }
};

TEST_F(TweenAnimationTest, AutoplayPlaysFromTheStartEveryTimeTheObjectIsEnabled) {
    TweenAnimation& animation = Appearance(*block);
    EXPECT_EQ(block->Scale(), (Vec2{0, 0}));  // start values applied as it is enabled
    EXPECT_TRUE(animation.IsPlaying());
    h.StepGameSeconds(0.25);
    ExpectNear(block->Scale(), {0.5f, 0.5f});
    h.StepGameSeconds(0.25);
    EXPECT_EQ(block->Scale(), (Vec2{1, 1}));
    EXPECT_TRUE(animation.IsComplete());

    // Switching off and on after the end plays the appearance again from its start value, applied
    // at once and not at the next frame.
    block->SetActive(false);
    block->SetActive(true);
    EXPECT_EQ(block->Scale(), (Vec2{0, 0}));
    h.StepGameSeconds(0.5);
    EXPECT_EQ(block->Scale(), (Vec2{1, 1}));
}

TEST_F(TweenAnimationTest, SettingsChangedWhilePlayingTakeEffectAtTheNextStep) {
    TweenAnimation& animation = Appearance(*block);
    h.StepGameSeconds(0.25);
    // The curve and the end value are read again at each step while the time already played is
    // kept, so the change applies to the whole animation and not just to what remains of it.
    animation.ease = Ease::InQuad;
    animation.toScale = {2, 2};
    h.StepGameSeconds(0.1);
    // 0.35 s of 0.5 s, InQuad: 0.49 of the way from 0 to 2.
    ExpectNear(block->Scale(), {0.98f, 0.98f});
}

TEST_F(TweenAnimationTest, AnUnscaledAppearancePlaysOverAStoppedGameAndTheFlagTakesEffectAtTheNextStep) {
    h.SetSpeed(0.0f);
    TweenAnimation& animation = Appearance(*block);
    h.Step(6);
    EXPECT_EQ(block->Scale(), (Vec2{0, 0}));  // game time stands still
    // Changed while playing: the next step already follows real time, with no need to restart.
    animation.unscaled = true;
    h.Step(15);  // 0.25 s of real frames
    ExpectNear(block->Scale(), {0.5f, 0.5f});
    h.Step(15);
    EXPECT_EQ(block->Scale(), (Vec2{1, 1}));
    EXPECT_TRUE(animation.IsComplete());
}

TEST_F(TweenAnimationTest, KillAllOnAReusedObjectLeavesItsAppearanceAlone) {
    TweenAnimation& animation = Appearance(*block);
    tweens.MoveTo(*block, {0, 0}, 1.0f);
    // Only the move is counted. The appearance belongs to its component, so clearing an object's
    // tweens before reuse does not cut it short.
    EXPECT_EQ(tweens.KillAll(*block), 1);
    h.StepGameSeconds(0.5);
    EXPECT_EQ(block->Scale(), (Vec2{1, 1}));
    EXPECT_TRUE(animation.IsComplete());
}

TEST_F(TweenAnimationTest, DisablingHalfwayPausesAndReenablingRestarts) {
    Appearance(*block);
    h.StepGameSeconds(0.25);
    block->SetActive(false);
    h.StepGameSeconds(1.0);
    // Switching off leaves the scale where it was, neither finished nor reset; it returns to the
    // start value only when the object is enabled again.
    ExpectNear(block->Scale(), {0.5f, 0.5f});
    block->SetActive(true);
    EXPECT_EQ(block->Scale(), (Vec2{0, 0}));
}

TEST_F(TweenAnimationTest, AWarningPlaysThenRestartAndPauseLeaveItAtRest) {
    SceneObject& line = h.Scene().CreateObject("DeadLineEffect");
    line.SetActive(false);
    auto& sprite = line.AddComponent<platform::SpriteRenderer>();
    sprite.color = {1, 0, 0, 0};
    auto& warning = line.AddComponent<TweenAnimation>();
    // Without autoplay, enabling the object leaves the effect at rest until Play is called.
    warning.autoplay = false;
    warning.kind = TweenAnimationKind::Alpha;
    warning.fromAlpha = 0.0f;
    warning.toAlpha = 1.0f;
    warning.duration = 0.5f;
    warning.ease = Ease::Linear;
    warning.loops = -1;
    warning.loopType = LoopType::Yoyo;
    line.SetActive(true);
    h.Step(10);
    EXPECT_FALSE(warning.IsPlaying());
    EXPECT_FLOAT_EQ(sprite.color.a, 0.0f);

    warning.Play();
    h.StepGameSeconds(0.75);  // up in 0.5 s, then half way down
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-3f);
    EXPECT_TRUE(warning.IsPlaying());

    // Restart puts the start value back at once and Pause holds it there, so the pair works as a
    // stop that leaves the line transparent.
    warning.Restart();
    warning.Pause();
    EXPECT_FLOAT_EQ(sprite.color.a, 0.0f);
    h.StepGameSeconds(1.0);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.0f);
    EXPECT_FALSE(warning.IsPlaying());
    // An alpha animation leaves the other channels of the colour alone.
    EXPECT_EQ(sprite.color.r, 1.0f);

    // Plays from the held start: 0.25 s of a 0.5 s rise gives 0.5.
    warning.Play();
    h.StepGameSeconds(0.25);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-3f);
}

TEST_F(TweenAnimationTest, PlayingAgainAfterTheEndStartsOver) {
    // Not shown yet, because autoplay has to be turned off before the object is enabled.
    TweenAnimation& animation = Appearance(*block, false);
    animation.autoplay = false;
    block->SetActive(true);
    animation.Play();
    h.StepGameSeconds(0.5);
    EXPECT_EQ(block->Scale(), (Vec2{1, 1}));
    EXPECT_TRUE(animation.IsComplete());
    // After the end, Play rewinds first; after a pause, as further down, it carries on from where
    // it stopped.
    animation.Play();
    EXPECT_EQ(block->Scale(), (Vec2{0, 0}));
    h.StepGameSeconds(0.25);
    ExpectNear(block->Scale(), {0.5f, 0.5f});
    animation.Pause();
    animation.Play();  // resumes where it stood
    ExpectNear(block->Scale(), {0.5f, 0.5f});
}

TEST_F(TweenAnimationTest, ColourOfAUIImageAndARelativeOffset) {
    block->SetActive(false);
    auto& image = block->AddComponent<platform::UIImage>();
    auto& fade = block->AddComponent<TweenAnimation>();
    fade.kind = TweenAnimationKind::Color;
    fade.fromColor = {1, 1, 1, 1};
    fade.toColor = {0, 0, 1, 0};
    fade.duration = 1.0f;
    fade.ease = Ease::Linear;
    block->SetActive(true);
    h.StepGameSeconds(0.5);
    EXPECT_NEAR(image.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(image.color.b, 1.0f, 1e-3f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-3f);

    SceneObject& pickup = h.Scene().CreateObject("Pickup");
    pickup.SetPosition({2, 2});
    auto& bob = pickup.AddComponent<TweenAnimation>();
    bob.kind = TweenAnimationKind::PositionOffset;
    bob.fromOffset = {0, 0};
    bob.toOffset = {0, 1};
    bob.duration = 1.0f;
    bob.ease = Ease::Linear;
    // The object was active when the component was added and configured, so Restart begins the
    // animation with the settings just given.
    bob.Restart();
    h.StepGameSeconds(0.5);
    ExpectNear(pickup.Position(), {2, 2.5f});
    pickup.SetPosition({5, 5});  // placed elsewhere mid-animation: the rest of the offset adds on
    h.StepGameSeconds(0.5);
    // Each step adds only the change in offset since the one before, so the remaining 0.5 lands on
    // the new place: 5 + 0.5.
    ExpectNear(pickup.Position(), {5, 5.5f});
}

TEST_F(TweenAnimationTest, CopiesOfATemplateAnimateOnTheirOwn) {
    SceneObject& original = h.Scene().CreateTemplate("BlockTemplate");
    Appearance(original, false);
    SceneObject& first = h.Scene().Instantiate(original, {0, 0});
    // The first copy is given a head start of 0.25 s, so progress shared between copies would show
    // up in the second one's scale.
    h.StepGameSeconds(0.25);
    SceneObject& second = h.Scene().Instantiate(original, {1, 0});
    EXPECT_EQ(second.Scale(), (Vec2{0, 0}));
    h.StepGameSeconds(0.25);
    EXPECT_EQ(first.Scale(), (Vec2{1, 1}));
    ExpectNear(second.Scale(), {0.5f, 0.5f});
}

TEST(TweenAnimationWithoutTweens, SaysSoOnceAndStillShowsTheStartValues) {
    // A harness of its own, because the shared fixture would install Tweens.
    testing_support::Harness h;
    SceneObject* object = nullptr;
    h.Load("Bare", [&](platform::Scene& s) {
        object = &s.CreateObject("Popup");
        auto& animation = object->AddComponent<TweenAnimation>();
        animation.fromScale = {0.2f, 0.2f};
    });
    // The start value is applied on enabling and needs no subsystem; only the playing does.
    EXPECT_EQ(object->Scale(), (Vec2{0.2f, 0.2f}));
    object->SetActive(false);
    object->SetActive(true);
    // Enabled twice but logged once, so an object that is reused often does not fill the log.
    EXPECT_EQ(h.LogLines().Count("TweenAnimation on 'Popup' has no Tweens subsystem to run in"), 1);
}

}  // namespace
