// The character at the bottom of the game screen: its attack for every ball that leaves and its
// return to the idle loop with no handler left, and the accessories it wears from the stored
// equipped state, at creation and on every skin change. Played in the game's own scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balls/character/PlayerAnimation.h"
#include "balls/character/SkinEdit.h"
#include "core/EventManager.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/render/PictureLibrary.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/SkeletonRenderer.h"
#include "scenes/CharacterTemplates.h"
#include "screens/UIManager.h"
#include "support/GameHarness.h"

namespace {

using platform::SceneObject;
using testing_support::GameHarness;
using volley::PlayerAnimation;
using volley::SaveData;
using volley::SkinEdit;

// The scene is loaded by Start() and not by SetUp, so a test can write its stored equipment first;
// a figure reads that state when it is created. The helpers ask for the figure anew on each call,
// because a skin change replaces it.
class CharacterTest : public ::testing::Test {
protected:
    void Start() {
        game.LoadMainGame();
        game.Step(2);
    }
    // Dereferenced unchecked, so it is for use after Start() only. Don't hold the reference across
    // a queued SkinChangeEvent: it would still name the replaced object.
    SceneObject& Figure() { return *volley::UIManager::Instance()->Character(); }
    platform::AnimationState& State() {
        return Figure().GetComponent<platform::SkeletonAnimation>()->State();
    }
    std::string Playing() { return State().GetCurrent(0)->GetAnimation().name; }
    // A name that the figure lacks fails the test instead of passing as hidden, and the null check
    // then keeps the helper from crashing. The activity is the one in the scene, so an inactive
    // parent hides the attachment too.
    bool Shown(const char* attachment) {
        SceneObject* object = Figure().FindChild(attachment);
        EXPECT_NE(object, nullptr) << attachment;
        return object && object->IsActiveInScene();
    }
    /// The launcher's way: one SpawnBallEvent per ball, a tenth of a second apart.
    void Volley(int balls) {
        for (int ball = 0; ball < balls; ++ball) {
            volley::EventManager::Instance()->QueueEvent(volley::SpawnBallEvent{});
            // Each event is followed by its own 0.1 s, the last one included. An attack runs for
            // about 0.3 s, so every further ball cuts the previous attack short, and on return the
            // last attack is still playing.
            game.StepGameSeconds(0.1);
        }
    }

    GameHarness game;
};

// The speed goes to the harness while all waits are in game seconds, so the same waits must give
// the same result at every speed.
struct VolleyCase {
    const char* name;
    int balls;
    float speed;
};

class CharacterVolley : public CharacterTest, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(CharacterVolley, AttacksForEveryBallThenLoopsIdleWithNoHandlerLeft) {
    Start();
    EXPECT_EQ(Playing(), "Idle") << "a new character rests";
    game.SetSpeed(GetParam().speed);
    Volley(GetParam().balls);
    EXPECT_EQ(Playing(), "attack");
    // Ten balls take 1.0 s in all, over three times the length of an attack. A count of ten
    // therefore shows that a cut-off attack neither calls its handler nor loses it.
    EXPECT_EQ(State().CompleteHandlerCount(), GetParam().balls)
        << "the attacks that a restart cut short still hold their handlers";
    // The last attack is already 0.1 s old, so this brings it to 0.45 s, past the 0.35 s upper
    // limit that the figure test below sets for its length.
    game.StepGameSeconds(0.35);
    EXPECT_EQ(Playing(), "Idle");
    EXPECT_TRUE(State().GetCurrent(0)->Loop());
    EXPECT_EQ(State().CompleteHandlerCount(), 0);
    // Two loops fit only while the idle lasts about 1.5 s. At the 1.75 s that the figure test
    // still accepts, just one would complete here.
    game.StepGameSeconds(3.1);  // two idle loops complete and call nothing
    EXPECT_EQ(Playing(), "Idle");
    EXPECT_EQ(State().CompleteHandlerCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterVolley,
                         ::testing::Values(VolleyCase{"OneBall", 1, 1.0f}, VolleyCase{"TenBalls", 10, 1.0f},
                                           VolleyCase{"TenBallsFast", 10, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, TenBallsRestartTheAttackTenTimesAndTenHandlersAreCalledAtItsEnd) {
    Start();
    int restarts = 0;
    const platform::TrackEntry* last = nullptr;
    for (int ball = 0; ball < 10; ++ball) {
        volley::EventManager::Instance()->QueueEvent(volley::SpawnBallEvent{});
        // One frame for each ball, not a tenth of a second, so the restarts come as close together
        // as events on separate frames can.
        game.Step();
        const platform::TrackEntry* entry = State().GetCurrent(0);
        // A restart shows as a new track entry under the same animation name, since the name alone
        // would read "attack" throughout. The old pointer is compared but never dereferenced. It
        // starts as null, so the first attack counts as well and ten balls give ten.
        if (entry != last && entry->GetAnimation().name == "attack") ++restarts;
        last = entry;
        EXPECT_EQ(State().CompleteHandlerCount(), ball + 1);
    }
    EXPECT_EQ(restarts, 10);
    // Only the tenth attack runs to its end, yet the count must fall from ten to zero: that one
    // completion calls the handlers of the nine cut-off attacks too.
    game.StepGameSeconds(0.35);
    EXPECT_EQ(Playing(), "Idle");
    EXPECT_EQ(State().CompleteHandlerCount(), 0);
}

// `equipped` holds accessory numbers, which count from 1: 1 is Kinh, 2 No, 3 Rau and 4 Gay.
// Between them, `shown` and `hidden` name all seven attachments in each case, so an accessory worn
// by mistake is caught as well.
struct SkinCase {
    const char* name;
    std::vector<int> equipped;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

class CharacterSkin : public CharacterTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(CharacterSkin, ANewCharacterWearsWhatIsEquipped) {
    for (int accessory : GetParam().equipped) SaveData::EquipAccessories(accessory);
    // Done after the case's own equipping, so number 4 is off in every case and "Gay" belongs in
    // each `hidden` list. A case that equips 4 would have it taken off again here.
    SaveData::EquipAccessories(4);
    SaveData::UnEquipAccessories(4);  // owned but taken off: not worn
    Start();
    for (const char* name : GetParam().shown) EXPECT_TRUE(Shown(name)) << name;
    for (const char* name : GetParam().hidden) EXPECT_FALSE(Shown(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterSkin,
    ::testing::Values(
        SkinCase{"Nothing", {}, {}, {"Mu", "No", "Rau", "Gay", "TayTrai", "TayPhai", "Kinh"}},
        SkinCase{"GlassesAndBeard", {1, 3}, {"Kinh", "Rau"}, {"No", "Gay", "Mu", "TayTrai", "TayPhai"}},
        SkinCase{"RibbonOnly", {2}, {"No"}, {"Kinh", "Rau", "Gay", "Mu", "TayTrai", "TayPhai"}},
        SkinCase{
            "AllButTheStickTakenOff", {1, 2, 3}, {"Kinh", "No", "Rau"}, {"Gay", "Mu", "TayTrai", "TayPhai"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, TakingAnAccessoryOffHidesItWhenTheSkinChangeIsDelivered) {
    SaveData::EquipAccessories(1);
    SaveData::EquipAccessories(3);
    Start();
    SkinEdit& skin = *Figure().GetComponent<SkinEdit>();
    ASSERT_TRUE(Shown("Rau"));
    SaveData::UnEquipAccessories(3);
    EXPECT_TRUE(Shown("Rau")) << "nothing changes before the event";
    // Calls the handler directly, past the event queue, so this same figure is updated in place.
    // The queued event further down goes to the HUD as well, and `skin` must not be used after
    // that.
    skin.UpdateSkin(volley::SkinChangeEvent{});
    EXPECT_FALSE(Shown("Rau"));
    EXPECT_TRUE(Shown("Kinh"));
    SaveData::EquipAccessories(4);
    volley::EventManager::Instance()->QueueEvent(volley::SkinChangeEvent{});
    game.Step();
    game.Step();
    // The HUD replaces the figure on a skin change; the new one wears the stick at once.
    EXPECT_TRUE(Shown("Gay"));
    // The beard was taken off on the old figure, so its absence here shows that the new one reads
    // the stored state afresh.
    EXPECT_FALSE(Shown("Rau"));
}

TEST_F(CharacterTest, AReplacedFigureLeavesTheBusAndOnlyTheNewOneAttacks) {
    Start();
    // Kept only to be compared with the new figure's address; the object behind it is gone after
    // the skin change.
    SceneObject* before = &Figure();
    SaveData::SetCurrentItem(1);
    volley::EventManager::Instance()->QueueEvent(volley::SkinChangeEvent{});
    game.Step(2);
    // Fatal, because the checks below would prove nothing about a replacement if the old figure
    // were still in place.
    ASSERT_NE(&Figure(), before);
    game.LogLines().Clear();
    Volley(3);
    EXPECT_EQ(Playing(), "attack");
    EXPECT_EQ(State().CompleteHandlerCount(), 3);
    EXPECT_EQ(game.Scene().FindComponents<PlayerAnimation>().size(), 1u);
}

TEST_F(CharacterTest, EveryCharacterHasItsFigureWithTheSevenAttachmentsAndItsPictures) {
    Start();
    const auto* pictures = game.GetEngine().Get<platform::PictureLibrary>();
    // Goes through the templates of all the players, so characters that the save has not selected
    // are covered too.
    for (const volley::PlayerSetting& player : game.Assets().GetPlayerList().list) {
        SceneObject* figure = game.Scene().FindTemplate(player.template_);
        ASSERT_NE(figure, nullptr) << player.template_;
        const auto* renderer = figure->GetComponent<platform::SkeletonRenderer>();
        ASSERT_NE(renderer, nullptr) << player.template_;
        const SkinEdit& skin = *figure->GetComponent<SkinEdit>();
        for (SceneObject* attachment :
             {skin.Mu, skin.No, skin.Rau, skin.Gay, skin.TayTrai, skin.TayPhai, skin.Kinh}) {
            EXPECT_NE(attachment, nullptr) << player.template_;
        }
        EXPECT_NE(renderer->Data().FindAnimation("attack"), nullptr);
        EXPECT_NE(renderer->Data().FindAnimation("Idle"), nullptr);
        // The waits of the volley tests rest on these two lengths. If an animation is retimed,
        // adjust the 0.35 s and 3.1 s there along with the limits here.
        EXPECT_NEAR(renderer->Data().FindAnimation("Idle")->duration, 1.5f, 0.25f);
        EXPECT_NEAR(renderer->Data().FindAnimation("attack")->duration, 0.3f, 0.05f);
        // Looks at every attachment of every slot, not just those visible at setup, so a missing
        // picture is found even if it belongs to an accessory that is off.
        for (const platform::SlotData& slot : renderer->Data().slots) {
            for (const platform::AttachmentData& attachment : slot.attachments) {
                EXPECT_TRUE(pictures->Has(attachment.picture))
                    << player.template_ << " " << attachment.picture;
            }
        }
    }
}

TEST_F(CharacterTest, TheAccessoriesTheShopSellsAreThePicturesTheFiguresWear) {
    Start();
    // In the shop's order: index i stands for accessory number i + 1.
    const char* kAttachments[] = {"Kinh", "No", "Rau", "Gay"};
    const auto accessories = game.Assets().GetAccessories();
    // Fatal, as the loop indexes the four names above by accessory; a fifth accessory would read
    // past their end.
    ASSERT_EQ(accessories.size(), 4u);
    for (const volley::PlayerSetting& player : game.Assets().GetPlayerList().list) {
        const auto& renderer =
            *game.Scene().FindTemplate(player.template_)->GetComponent<platform::SkeletonRenderer>();
        for (size_t i = 0; i < accessories.size(); ++i) {
            const platform::SlotData& slot = renderer.Data().slots[renderer.Data().FindSlot(kAttachments[i])];
            // Index 0 makes the first attachment the one the slot shows at setup, which is why its
            // picture is the one compared below.
            ASSERT_EQ(slot.setupAttachment, 0);
            EXPECT_EQ(slot.attachments[0].picture, accessories[i].sprite)
                << player.template_ << ": accessory " << i + 1 << " is worn as " << kAttachments[i];
        }
    }
}

TEST(CharacterFigure, ABrokenSkeletonNamesItsFileAndField) {
    GameHarness game;
    game.Load("Broken", [](platform::Scene& scene) {
        EXPECT_THROW(
            {
                try {
                    // The only bone is "root", so the slot's reference to "hip" cannot be
                    // resolved. The expected message is made of the file name passed in, the path
                    // of the field and the unknown name.
                    volley::BuildCharacterFigure(
                        scene, "Character9",
                        R"({"bones": [{"name": "root"}], "slots": [{"name": "Body", "bone": "hip"}]})",
                        "skeletons/Character9.json");
                } catch (const platform::SkeletonDataError& error) {
                    EXPECT_STREQ(error.what(),
                                 "skeletons/Character9.json: slots[0].bone: unknown bone 'hip'");
                    // Thrown on so that EXPECT_THROW sees it; swallowed here, it would count as
                    // nothing thrown.
                    throw;
                }
            },
            platform::SkeletonDataError);
        // A failed build must leave no half-made template to be found under the name.
        EXPECT_EQ(scene.FindTemplate("Character9"), nullptr);
    });
}

}  // namespace
