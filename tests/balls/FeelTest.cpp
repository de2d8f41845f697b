// The feel of the field in the game scene: labels that read on every tier colour and fade in with
// their block, the flash and squash of a hit that leave the block as it was, the chips of a break
// and the pop of a pickup from a fixed set of bursts (nothing left behind after many breaks), and
// the ball that rests at the launch point between volleys.
#include <gtest/gtest.h>

#include <string>

#include "balls/effects/BlockFeel.h"
#include "balls/effects/BurstPool.h"
#include "balls/effects/PickupFeel.h"
#include "balls/effects/RestingBallFeel.h"
#include "balls/effects/SparkBurst.h"
#include "field/FieldFixture.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace {

using testing_support::Cell;
using volley::Block;
using volley::BlockFeel;
using volley::BurstPool;
using L = volley::MainGameLayout;

// Drives the visual effects of the game scene and reads back what they leave in renderers, labels
// and burst pools. A typical test lays blocks or a pickup with AddLine, steps game time until the
// fade-in is over, then fires a ball straight up at it and checks the effect while it plays and
// again once it has run out. Effects are found by the name of their scene object, so those names
// are part of what is tested. Tests that fire a ball also wait for it to come home before they
// end. The contrast sums need no scene and run without the fixture.
class FeelTest : public testing_support::FieldFixture {
protected:
    void Configure() override { volley::SaveData::TurnOffSound(); }

    // The ball starts at launch height on the column's own x with no sideways speed, so it flies
    // straight up into whatever stands in that column.
    volley::Ball& FireUnder(int column) {
        return FireBall({Spawner().ColumnX(column), L::kLaunchY}, {0.0f, static_cast<float>(L::kBallSpeed)});
    }
    // The name must belong to a scene object that carries a BurstPool, as both lookups are
    // dereferenced directly.
    BurstPool& Pool(const char* name) { return *game.Scene().Find(name)->GetComponent<BurstPool>(); }
    // A burst counts as busy while its object is active; each bool adds 0 or 1 to the sum.
    int BusyBursts(const char* name) {
        int busy = 0;
        for (const volley::SparkBurst* burst : Pool(name).Bursts()) busy += burst->Owner().ActiveSelf();
        return busy;
    }
    const platform::Picture& PictureOf(const std::string& name) {
        return *game.GetEngine().Get<platform::PictureLibrary>()->Find(name);
    }
};

// --- Labels ----------------------------------------------------------------------------------------

struct TierCase {
    const char* name;
    // The number laid on the block, picked to fall inside the tier's range.
    int point;
    // The picture that number must select; it also names the colour the label is measured against.
    const char* picture;
};

class TierLabelTest : public FeelTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(TierLabelTest, TheNumberReadsOnItsTierColourAtFourAndAHalfToOne) {
    const TierCase& c = GetParam();
    Block& block = *AddLine({{3, c.point}}, LineY(1)).front()->GetComponent<Block>();
    // Half a second outlasts the fade-in; earlier, the alpha check below would still see a partly
    // transparent label.
    game.StepGameSeconds(0.5);
    // Stops the test here, since with another picture the contrast would be measured for the wrong
    // tier.
    ASSERT_EQ(block._renderer->picture, c.picture) << "the authored tiers changed: update the table";
    // What the player sees is the picture's own colour multiplied by the renderer's, so the label
    // is held against the tinted result.
    const platform::Color tier = PictureOf(c.picture).Tinted(block._renderer->color);
    const platform::Color label = block.text->color;
    EXPECT_GE(BlockFeel::ContrastRatio(label, tier), 4.5f) << c.picture;
    EXPECT_FLOAT_EQ(label.a, 1.0f) << "fully shown once the block is";
}

// One number of every authored tier (thresholds 5, 10, 20, 50, 100, 500, and above the last).
INSTANTIATE_TEST_SUITE_P(
    Tiers, TierLabelTest,
    ::testing::Values(TierCase{"Tier1", 3, "BlockTier1"}, TierCase{"Tier2", 8, "BlockTier2"},
                      TierCase{"Tier3", 15, "BlockTier3"}, TierCase{"Tier4", 40, "BlockTier4"},
                      TierCase{"Tier5", 99, "BlockTier5"}, TierCase{"Tier6", 400, "BlockTier6"},
                      TierCase{"AboveTheLast", 9000, "BlockTier6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelContrast, TheRatioIsThatOfTheLuminances) {
    // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21, the largest
    // possible.
    EXPECT_NEAR(BlockFeel::ContrastRatio({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0f, 1e-3f);
    EXPECT_NEAR(BlockFeel::ContrastRatio({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0f, 1e-6f);
    // Mid grey (#777777) on white is the classic 4.48:1.
    const float grey = 119.0f / 255.0f;
    // The tolerance is wider here because 4.48 is itself rounded. This grey falls just short of
    // the 4.5 asked of the tier labels.
    EXPECT_NEAR(BlockFeel::ContrastRatio({grey, grey, grey, 1}, {1, 1, 1, 1}), 4.48f, 0.01f);
    EXPECT_EQ(BlockFeel::LabelColorOn({0.1f, 0.1f, 0.3f, 1}), BlockFeel::kLightLabel);
    EXPECT_EQ(BlockFeel::LabelColorOn({0.96f, 0.77f, 0.24f, 1}), BlockFeel::kDarkLabel);
}

TEST_F(FeelTest, TheNumberFadesInWithItsBlock) {
    Block& block = *AddLine({{2, 7}}, LineY(1)).front()->GetComponent<Block>();
    game.Step(3);
    const float alpha = block._renderer->color.a;
    // Without this lower bound, a label and block both still at zero would pass the comparison
    // below and show nothing about the fade.
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 0.9f) << "still fading in";
    EXPECT_NEAR(block.text->color.a, alpha, 1e-4f) << "the number with it, not over an invisible block";
    game.StepGameSeconds(0.5);
    EXPECT_FLOAT_EQ(block.text->color.a, 1.0f);
}

// --- Hits and breaks -------------------------------------------------------------------------------

TEST_F(FeelTest, AHitFlashesAndSquashesTheBlockBrieflyAndLeavesItAsItWas) {
    // Five points let the block survive the single hit, so its size can be read during the squash
    // and after it.
    Block& block = *AddLine({{3, 5}}, LineY(3)).front()->GetComponent<Block>();
    auto& feel = *block.Owner().GetComponent<BlockFeel>();
    game.StepGameSeconds(0.5);
    const platform::Vec2 resting = block._renderer->size;
    // Size and scale are kept apart on purpose: the squash may change only the drawn size, because
    // the collider follows the object's scale.
    const platform::Vec2 scale = block.Owner().Scale();
    FireUnder(3);
    ASSERT_TRUE(game.StepUntil([&] { return block.point == 4; }, 3.0));
    // One more frame after the count drops, so the effect has been applied by the time it is read.
    game.Step();
    EXPECT_TRUE(feel.IsFlashing());
    EXPECT_TRUE(feel.flash->IsEnabled());
    EXPECT_GT(feel.flash->color.a, 0.0f);
    EXPECT_GT(block._renderer->size.x, resting.x) << "wider";
    EXPECT_LT(block._renderer->size.y, resting.y) << "and lower";
    EXPECT_EQ(block.Owner().Scale(), scale) << "the object, and so its collider, keeps its size";
    // The extra 0.05 s covers the frame in which the effect runs out.
    game.StepGameSeconds(BlockFeel::kHitSeconds + 0.05);
    EXPECT_FALSE(feel.IsFlashing());
    EXPECT_FALSE(feel.flash->IsEnabled());
    // Compared exactly, not nearly: a size that came back slightly off would drift further with
    // every hit.
    EXPECT_EQ(block._renderer->size, resting);
    ASSERT_TRUE(WaitForBallsHome());
}

TEST_F(FeelTest, ABreakBurstsIntoChipsOfItsColourThatGoAgain) {
    // A single point, so the first hit breaks it.
    Block& block = *AddLine({{3, 1}}, LineY(3)).front()->GetComponent<Block>();
    game.StepGameSeconds(0.5);
    const platform::Color tier = PictureOf(block._renderer->picture).color;
    ASSERT_EQ(BusyBursts("BlockBursts"), 0);
    FireUnder(3);
    ASSERT_TRUE(game.StepUntil([&] { return !block.Owner().ActiveSelf(); }, 3.0));
    // Exactly one active burst also guarantees that the search below finds one, so the pointer is
    // not null when it is used.
    ASSERT_EQ(BusyBursts("BlockBursts"), 1);
    const volley::SparkBurst* playing = nullptr;
    for (const volley::SparkBurst* burst : Pool("BlockBursts").Bursts()) {
        if (burst->Owner().ActiveSelf()) playing = burst;
    }
    EXPECT_EQ(playing->tint, tier);
    EXPECT_NEAR(playing->Owner().Position().x, block.Owner().Position().x, 1e-4f);
    game.StepGameSeconds(playing->lifetime + 0.05);
    EXPECT_EQ(BusyBursts("BlockBursts"), 0) << "back in the pool";
    ASSERT_TRUE(WaitForBallsHome());
}

TEST_F(FeelTest, ManyBreaksLeaveNothingBehind) {
    int broken = 0;
    // One round: a line of seven blocks of 1 broken by seven balls, then the turn that follows (the
    // cleared field's fireworks and the next line) played out and that line taken off again.
    const auto breakALine = [&] {
        const auto line = AddLine({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}, LineY(3));
        game.Step();
        for (int column = 0; column < 7; ++column) FireUnder(column);
        const bool home = WaitForBallsHome();
        for (platform::SceneObject* block : line) broken += block->GetComponent<Block>()->point == 0;
        game.StepGameSeconds(5.0);
        Grid().RemoveLastLines(Grid().GetTotalLine());
        game.StepGameSeconds(0.5);
        return home;
    };
    // The first round is a warm-up: whatever is created on first use exists before the baseline is
    // taken, so later growth can only come from objects left behind.
    ASSERT_TRUE(breakALine());
    ASSERT_EQ(broken, 7);
    const int objects = game.Scene().ObjectCount();
    const size_t components = game.Scene().Components().size();
    for (int round = 0; round < 40; ++round) ASSERT_TRUE(breakALine()) << "round " << round;
    // The warm-up and the 40 rounds make 41 lines of seven. If some blocks had survived, steady
    // object counts would prove little.
    ASSERT_EQ(broken, 7 * 41);
    EXPECT_EQ(game.Scene().ObjectCount(), objects) << "280 breaks later";
    EXPECT_EQ(game.Scene().Components().size(), components);
    EXPECT_EQ(BusyBursts("BlockBursts"), 0);
}

TEST_F(FeelTest, MoreBreaksAtOnceThanBurstsTakeOverTheOldest) {
    BurstPool& pool = Pool("BlockBursts");
    const int count = static_cast<int>(pool.Bursts().size());
    // No frame passes between plays, so no burst can run out and the last three have to reuse busy
    // ones. Each play's height is its index in hundredths, which later tells which play a burst is
    // showing: with 8 bursts, play 8 would land on burst 0 at 0.08.
    for (int i = 0; i < count + 3; ++i) pool.Play({0.0f, static_cast<float>(i) * 0.01f}, {});
    EXPECT_EQ(BusyBursts("BlockBursts"), count);
    EXPECT_EQ(game.Scene().Find("BlockBursts")->GetComponent<BurstPool>()->Bursts().size(),
              static_cast<size_t>(count));
    // The three newest took over the first three lent.
    EXPECT_NEAR(pool.Bursts()[0]->Owner().Position().y, static_cast<float>(count) * 0.01f, 1e-5f);
}

// --- Pickups and the resting ball ------------------------------------------------------------------

TEST_F(FeelTest, APickupPulsesWithoutGrowingItsTriggerAndPopsWhenTaken) {
    // A cell of 0 points yields a pickup instead of a block.
    platform::SceneObject* pickup = AddLine({{3, 0}}, LineY(4)).front();
    auto& ring = *pickup->GetComponent<platform::SpriteRenderer>();
    const auto& trigger = *pickup->GetComponent<platform::CircleCollider>();
    // The picture's natural size is the reference, since the drawn size may already be pulsing.
    const platform::Vec2 resting = ring.PictureSize();
    float largest = 0.0f;
    // The peak over sixty frames is kept, as a single frame might catch the pulse at its smallest.
    for (int i = 0; i < 60; ++i) {
        game.Step();
        largest = std::max(largest, ring.size.x);
    }
    EXPECT_GT(largest, resting.x * 1.05f) << "it pulses";
    EXPECT_FLOAT_EQ(trigger.Radius(), L::kPickupRadius);
    EXPECT_NE(ring.picture, "BlockTier2") << "not the green tier's look";
    ASSERT_EQ(BusyBursts("PickupPops"), 0);
    FireUnder(3);
    ASSERT_TRUE(game.StepUntil([&] { return !pickup->ActiveSelf(); }, 2.0));
    EXPECT_EQ(BusyBursts("PickupPops"), 1);
    ASSERT_TRUE(WaitForBallsHome());
}

TEST_F(FeelTest, ABallRestsAtTheLaunchPointOnlyBetweenVolleys) {
    auto& resting = *game.Scene().Find("RestingBall")->GetComponent<volley::RestingBallFeel>();
    game.Step();
    EXPECT_TRUE(resting.IsShowing());
    EXPECT_NEAR(resting.Owner().Position().y, L::kLaunchY, 1e-5f);
    FireUnder(3);
    // The resting ball reacts on a frame, so a step comes between each change in play and the
    // check of it.
    game.Step();
    EXPECT_FALSE(resting.IsShowing()) << "a ball is in play";
    ASSERT_TRUE(WaitForBallsHome());
    game.Step();
    EXPECT_TRUE(resting.IsShowing());
}

}  // namespace
