// The shop, pressed through its own controls by name: its start-up on a new player's first visit,
// buying characters and accessories with enough and too few gems, selecting, wearing and taking off,
// the tabs, the order of the events it sends, the balance label after a purchase and after the gems
// of a rewarded video, and the free-gems video asked for without the HUD's checks.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/FakeAdNetworks.h"
#include "core/EventDelegate.h"
#include "core/EventManager.h"
#include "persistence/SaveData.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/ShopLayout.h"
#include "screens/UIManager.h"
#include "screens/UIShop.h"
#include "screens/WidgetKit.h"
#include "support/GameHarness.h"

namespace {

using platform::adnet::RuntimePlatform;
using testing_support::FakeAdNetworks;
using testing_support::GameHarness;
using testing_support::GameHarnessOptions;
using volley::SaveData;
using volley::ShopNames;
using volley::UIShop;

/// The events that change what the rest of the scene shows, in the order they are delivered.
class EventOrder {
public:
    // Registering needs a live EventManager, so LoadScreen builds the recorder after the scene is
    // loaded. Each delegate binds this object's address and one handler, and the handlers below
    // add a word to `names` in the order the bus delivers.
    EventOrder() {
        volley::EventManager* bus = volley::EventManager::Instance();
        bus->AddListener(volley::EventDelegate<volley::GemChangeEvent>(this, &EventOrder::Gem));
        bus->AddListener(volley::EventDelegate<volley::ChangeSettingEvent>(this, &EventOrder::Setting));
        bus->AddListener(volley::EventDelegate<volley::SkinChangeEvent>(this, &EventOrder::Skin));
    }
    // The bus holds delegates that point at this object, so they have to go before it does. The
    // engine test covers a recorder that outlives the engine: there is then no bus left to ask
    // for.
    ~EventOrder() {
        if (platform::Engine::Current() == nullptr) return;
        volley::EventManager* bus = volley::EventManager::Instance();
        bus->RemoveListener(volley::EventDelegate<volley::GemChangeEvent>(this, &EventOrder::Gem));
        bus->RemoveListener(volley::EventDelegate<volley::ChangeSettingEvent>(this, &EventOrder::Setting));
        bus->RemoveListener(volley::EventDelegate<volley::SkinChangeEvent>(this, &EventOrder::Skin));
    }
    // The bus knows the recorder by its address. A copy would sit at another address, receive
    // nothing and still look like a working recorder.
    EventOrder(const EventOrder&) = delete;
    EventOrder& operator=(const EventOrder&) = delete;

    // Grows until a test clears it. Tests compare the whole list, so an extra, missing or swapped
    // event fails them.
    std::vector<std::string> names;

private:
    void Gem(const volley::GemChangeEvent&) { names.emplace_back("Gem"); }
    void Setting(const volley::ChangeSettingEvent&) { names.emplace_back("Setting"); }
    void Skin(const volley::SkinChangeEvent&) { names.emplace_back("Skin"); }
};

// The fakes go in through the harness's install hook, so the ad manager built later in LoadScreen
// meets them and not real networks. Networks() fetches the same fakes from the engine again.
GameHarnessOptions AndroidFakes() {
    GameHarnessOptions options;
    options.installAdNetworks = [](platform::Engine& engine) {
        FakeAdNetworks::Install(engine, RuntimePlatform::Android);
    };
    return options;
}

/// A bare screen with the ad manager and the shop on a canvas of its own, as a menu places it.
class ShopTest : public ::testing::Test {
protected:
    ShopTest() : game(AndroidFakes()) {}
    // The forced reachability is static and would outlive the test that set it. Passing nullopt
    // here lifts it, so a test that forces the network off cannot change the outcome of the next
    // one.
    ~ShopTest() override { platform::Reachability::Force(std::nullopt); }

    /// Loads the screen with the shop closed and runs its first frame.
    void LoadScreen() {
        // The builder fills `shop` while the scene is being made, so the pointer is null until
        // this has run. The ad manager is added before the shop that asks it for videos.
        game.Load("ShopScreenTest", [this](platform::Scene& scene) {
            volley::AddAdsManagerObject(scene, game.Assets());
            platform::SceneObject& canvas = volley::kit::MakeCanvas(scene, "ShopCanvas", 10).Owner();
            shop = &volley::BuildShop(scene, canvas, game.Assets());
        });
        game.Step();
        // Created after the first frame, so events of the scene's own loading are not recorded.
        // The shop's start-up comes later, in Open, and therefore is: that is what lets a test
        // claim that start-up sends nothing.
        events = std::make_unique<EventOrder>();
    }
    /// Loads the screen and opens the shop; its start-up runs in the frame after.
    void Open() {
        LoadScreen();
        // Activation is what leads to the start-up, which reads the saved gems, owned things and
        // selection. A test has to write its save data before this line for the shop to show it.
        shop->Owner().SetActive(true);
        game.Step();
    }
    /// Presses the control named `name` and runs one frame, in which the events are delivered.
    bool Click(const std::string& name) {
        // The handler runs inside ClickButton, so the save data has changed before the frame runs.
        // The result is false for a greyed button, and the frame runs in that case too.
        const bool clicked = platform::UISystem::ClickButton(game.Scene(), name);
        game.Step();
        return clicked;
    }
    platform::SceneObject& Object(const std::string& name) {
        // The search has to reach hidden objects as well, since Shown asks about controls that are
        // switched off. A name that is not there throws with that name, which reads better in a
        // failed test than a null access.
        platform::SceneObject* object = game.Scene().Find(name);
        if (object == nullptr) throw std::runtime_error("no object " + name);
        return *object;
    }
    // A control on a hidden page does not count as shown even if its card has it switched on, so
    // tests open the accessories tab before they ask about accessory controls.
    bool Shown(const std::string& name) { return Object(name).IsActiveInScene(); }
    // The component is dereferenced unchecked, so `name` must belong to an object that carries a
    // UIButton.
    platform::UIButton& Button(const std::string& name) {
        return *Object(name).GetComponent<platform::UIButton>();
    }
    std::string Label(const std::string& button) {
        // Reads the text whether or not the button is visible, so the price on a hidden buy
        // control can be checked too. The button needs a direct child named "Label" with a UIText.
        return Object(button).FindChild("Label")->GetComponent<platform::UIText>()->text;
    }
    platform::Color LabelColor(const std::string& button) {
        return Object(button).FindChild("Label")->GetComponent<platform::UIText>()->color;
    }
    // This is what the player reads, while SaveData::GetGem is what is stored. Tests compare both,
    // because the label follows the store a frame later.
    const std::string& Balance() { return shop->gemText->text; }
    int Logged(const std::string& text) {
        int count = 0;
        // The whole line must match, not a part of it: "unlock 0" does not count a line "unlock
        // 01". The count covers the lines the harness has collected so far, not those since the
        // last press.
        for (const platform::LogLine& line : game.LogLines().Lines()) count += line.text == text ? 1 : 0;
        return count;
    }
    FakeAdNetworks& Networks() { return FakeAdNetworks::Of(game.GetEngine()); }

    // Members are destroyed in reverse order, so `events` goes first and can still remove its
    // listeners from the bus of the engine that `game` holds. Moving `events` above `game` would
    // break that.
    GameHarness game;
    // Points into the loaded scene and owns nothing.
    UIShop* shop = nullptr;
    std::unique_ptr<EventOrder> events;
};

TEST_F(ShopTest, ANewPlayersFirstVisitShowsCharacterZeroOwnedAndSelected) {
    // Added before the shop opens, since the label takes its first value at start-up and no event
    // is sent for this gem.
    SaveData::AddGem(1);
    Open();
    EXPECT_EQ(Balance(), "1");
    // The character in play from the first game on is no offer at "0".
    EXPECT_FALSE(Shown(ShopNames::BuyCharacter(0)));
    EXPECT_TRUE(Shown(ShopNames::SelectCharacter(0)));
    EXPECT_EQ(Label(ShopNames::SelectCharacter(0)), "Selected");
    // Character ids start at 0 and accessory ids at 1, so the three characters still for sale are
    // 1 to 3 and the accessories below are 1 to 4.
    for (int id = 1; id <= 3; ++id) EXPECT_TRUE(Shown(ShopNames::BuyCharacter(id))) << id;
    EXPECT_TRUE(SaveData::IsItemUnlock(0));
    EXPECT_EQ(Logged("unlock 0"), 1);
    // Start-up unlocks character 0 by itself, but this must not look like a purchase to the rest
    // of the scene, so no event may follow from it.
    EXPECT_TRUE(events->names.empty());
    Click(ShopNames::kAccessoriesTab);
    for (int id = 1; id <= 4; ++id) EXPECT_TRUE(Shown(ShopNames::BuyAccessory(id))) << id;
}

TEST_F(ShopTest, TheShopStartsUpWhenItFirstOpensNotWhenTheScreenLoads) {
    // This runs a whole frame with the shop closed. Had the start-up happened at load, character 0
    // would already be unlocked and the gems added below would be missing from the label.
    LoadScreen();
    EXPECT_FALSE(Shown(ShopNames::kRoot));
    EXPECT_FALSE(SaveData::IsItemUnlock(0));
    SaveData::AddGem(3);  // the balance as the shop opens is the one it shows
    shop->Owner().SetActive(true);
    game.Step();
    EXPECT_EQ(Balance(), "3");
    EXPECT_TRUE(SaveData::IsItemUnlock(0));
}

TEST_F(ShopTest, AReturningPlayerSeesOwnedThingsInTheOwnedLook) {
    SaveData::UnlockItem(0);
    SaveData::UnlockItem(2);
    SaveData::SetCurrentItem(2);
    SaveData::EquipAccessories(1);
    // Marks accessory 3 as owned but not worn, which is a state apart from never bought: its buy
    // control is gone and its button offers "Equip". Accessory 2, never touched, still shows its
    // price.
    SaveData::UnEquipAccessories(3);
    Open();
    EXPECT_FALSE(Shown(ShopNames::BuyCharacter(0)));
    // Character 0 is owned but not selected, so its button can be pressed; character 2 is the
    // selected one and is greyed. Character 1 is not owned and has just the buy control.
    EXPECT_TRUE(Button(ShopNames::SelectCharacter(0)).interactable);
    EXPECT_TRUE(Shown(ShopNames::BuyCharacter(1)));
    EXPECT_FALSE(Shown(ShopNames::SelectCharacter(1)));
    EXPECT_FALSE(Button(ShopNames::SelectCharacter(2)).interactable);
    Click(ShopNames::kAccessoriesTab);
    EXPECT_EQ(Label(ShopNames::EquipAccessory(1)), "Unequip");
    EXPECT_TRUE(Shown(ShopNames::BuyAccessory(2)));
    EXPECT_EQ(Label(ShopNames::EquipAccessory(3)), "Equip");
    EXPECT_FALSE(Shown(ShopNames::BuyAccessory(3)));
}

TEST_F(ShopTest, MovingAPartWithinACardLeavesTheShopSwitchingTheRightControls) {
    SaveData::UnlockItem(0);
    SaveData::UnlockItem(2);
    SaveData::SetCurrentItem(2);
    SaveData::EquipAccessories(1);
    // The shop is left closed here so the cards can be rearranged before its start-up first
    // touches them.
    LoadScreen();
    // A layout change: the picture of every card goes first into its own holder object, and the
    // controls now stand at other places among the card's children. The shop holds its parts, not
    // their places, so it switches the same controls as before.
    for (int i = 0; i < 4; ++i) {
        platform::SceneObject& card = Object(ShopNames::CharacterPanel(i));
        platform::SceneObject& holder = game.Scene().CreateObject("Holder", &card);
        card.FindChild("Figure")->SetParent(&holder);
        // One loop serves both kinds of card: index i is the character id, and i + 1 the accessory
        // id, since those start at 1.
        platform::SceneObject& accessory = Object(ShopNames::AccessoryPanel(i + 1));
        platform::SceneObject& box = game.Scene().CreateObject("Holder", &accessory);
        accessory.FindChild("Picture")->SetParent(&box);
    }
    shop->Owner().SetActive(true);
    game.Step();
    EXPECT_FALSE(Shown(ShopNames::BuyCharacter(0)));
    EXPECT_TRUE(Shown(ShopNames::SelectCharacter(0)));
    EXPECT_TRUE(Shown(ShopNames::BuyCharacter(1)));
    EXPECT_FALSE(Shown(ShopNames::SelectCharacter(1)));
    EXPECT_FALSE(Button(ShopNames::SelectCharacter(2)).interactable);
    // FindChild is called twice because the figure is now a grandchild of the card. If the shop
    // switched children by position, it could have hidden the holder and the figure with it.
    EXPECT_TRUE(
        Object(ShopNames::CharacterPanel(0)).FindChild("Holder")->FindChild("Figure")->IsActiveInScene())
        << "the moved picture is left alone";
    Click(ShopNames::kAccessoriesTab);
    EXPECT_FALSE(Shown(ShopNames::BuyAccessory(1)));
    EXPECT_EQ(Label(ShopNames::EquipAccessory(1)), "Unequip");
    EXPECT_TRUE(Shown(ShopNames::BuyAccessory(2)));
}

TEST_F(ShopTest, EveryBuyControlShowsItsPrice) {
    Open();
    const auto& players = game.Assets().GetPlayerList().list;
    // An assertion and not an expectation, because the loop uses one index for both: with sizes
    // that differ, a card could be missing or a price be read for no card.
    ASSERT_EQ(shop->itemsPanel.size(), players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(Label(ShopNames::BuyCharacter(static_cast<int>(i))), std::to_string(players[i].GemValue))
            << i;
    }
    ASSERT_EQ(shop->accessoriesPanel.size(), game.Assets().GetAccessories().size());
    for (int id = 1; id <= static_cast<int>(shop->accessoriesPanel.size()); ++id) {
        // Characters carry their own price in the player list, while the accessories share one
        // price of 6 gems.
        EXPECT_EQ(Label(ShopNames::BuyAccessory(id)), "6") << id;
    }
}

// One purchase attempt: `gems` is the balance when the shop opens, `character` the id pressed, and
// `balanceAfter` equals `gems` when nothing is bought.
struct CharacterCase {
    const char* name;
    std::int32_t gems;
    int character;
    bool bought;
    std::int32_t balanceAfter;
};

class ShopCharacterPurchaseTest : public ShopTest, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(ShopCharacterPurchaseTest, BuysWithAtLeastThePriceAndOtherwiseChangesNothing) {
    const CharacterCase& c = GetParam();
    SaveData::UnlockItem(0);
    SaveData::AddGem(c.gems);
    Open();
    // The cases are worked out for a price of 20. If the asset's price changes, the test stops
    // here with a clear reason instead of failing on balances further down.
    ASSERT_EQ(game.Assets().GetPlayerList().list[static_cast<std::size_t>(c.character)].GemValue, 20);
    const std::string buy = ShopNames::BuyCharacter(c.character);
    // The press must succeed even with too few gems: the buy control stays pressable, and the
    // refusal happens in the purchase itself.
    ASSERT_TRUE(Click(buy));
    // Click has already run one frame; this second one gives anything queued during that delivery
    // time to arrive before the checks.
    game.Step();
    EXPECT_EQ(SaveData::GetGem(), c.balanceAfter);
    EXPECT_EQ(Balance(), std::to_string(c.balanceAfter));
    EXPECT_EQ(SaveData::IsItemUnlock(c.character), c.bought);
    // Buying a character also selects it. After a refused purchase the selection is still
    // character 0.
    EXPECT_EQ(SaveData::GetItemSelected(), c.bought ? c.character : 0);
    EXPECT_EQ(Shown(buy), !c.bought);
    EXPECT_EQ(Shown(ShopNames::SelectCharacter(c.character)), c.bought);
    if (c.bought) {
        // The new character is the selected one: greyed; the one before can be pressed again.
        EXPECT_FALSE(Button(ShopNames::SelectCharacter(c.character)).interactable);
        EXPECT_TRUE(Button(ShopNames::SelectCharacter(0)).interactable);
        // The order is part of the contract: the gem change goes out first, then the setting
        // change, then the skin change, once each.
        EXPECT_EQ(events->names, (std::vector<std::string>{"Gem", "Setting", "Skin"}));
    } else {
        EXPECT_TRUE(events->names.empty());
    }
}

// The cases sit around the price: 20 gems leave 20 - 20 = 0, 25 leave 5, and 19 is one short, so
// it stays at 19. The names become part of the test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Prices, ShopCharacterPurchaseTest,
                         ::testing::Values(CharacterCase{"PriceTwentyWithTwenty", 20, 1, true, 0},
                                           CharacterCase{"PriceTwentyWithTwentyFive", 25, 1, true, 5},
                                           CharacterCase{"PriceTwentyWithNineteen", 19, 1, false, 19},
                                           CharacterCase{"PriceTwentyWithNone", 0, 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// As CharacterCase, but without an id, since the test always buys accessory 2.
struct AccessoryCase {
    const char* name;
    std::int32_t gems;
    bool bought;
    std::int32_t balanceAfter;
};

class ShopAccessoryPurchaseTest : public ShopTest, public ::testing::WithParamInterface<AccessoryCase> {};

TEST_P(ShopAccessoryPurchaseTest, BuysForSixGemsAndWearsItAtOnce) {
    const AccessoryCase& c = GetParam();
    SaveData::AddGem(c.gems);
    Open();
    // The shop opens on the characters page, so the accessory controls cannot be used until this
    // tab is pressed.
    ASSERT_TRUE(Click(ShopNames::kAccessoriesTab));
    ASSERT_TRUE(Click(ShopNames::BuyAccessory(2)));
    game.Step();
    EXPECT_EQ(SaveData::GetGem(), c.balanceAfter);
    EXPECT_EQ(Balance(), std::to_string(c.balanceAfter));
    EXPECT_EQ(SaveData::IsAccessoriesUnlock(2), c.bought);
    // Owning and wearing are stored apart, and a purchase sets both, so the button reads "Unequip"
    // straight away.
    EXPECT_EQ(SaveData::IsAccessoriesEquip(2), c.bought);
    EXPECT_EQ(Shown(ShopNames::BuyAccessory(2)), !c.bought);
    EXPECT_EQ(Shown(ShopNames::EquipAccessory(2)), c.bought);
    if (c.bought) {
        EXPECT_EQ(Label(ShopNames::EquipAccessory(2)), "Unequip");
        EXPECT_EQ(events->names, (std::vector<std::string>{"Gem", "Setting", "Skin"}));
    } else {
        EXPECT_TRUE(events->names.empty());
    }
    // The others are not touched.
    EXPECT_FALSE(SaveData::IsAccessoriesUnlock(1));
    EXPECT_TRUE(Shown(ShopNames::BuyAccessory(1)));
}

// With a price of 6, 6 gems leave 0 and 7 leave 1, while 5 is one short and stays at 5.
INSTANTIATE_TEST_SUITE_P(Prices, ShopAccessoryPurchaseTest,
                         ::testing::Values(AccessoryCase{"WithSix", 6, true, 0},
                                           AccessoryCase{"WithSeven", 7, true, 1},
                                           AccessoryCase{"WithFive", 5, false, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, UnequipAndEquipAgainSwitchTheLabelAndLogTheId) {
    // Exactly two accessories at 6 gems each, so the final balance of 0 shows that wearing and
    // taking off took nothing more and gave nothing back.
    SaveData::AddGem(12);
    Open();
    Click(ShopNames::kAccessoriesTab);
    Click(ShopNames::BuyAccessory(3));
    Click(ShopNames::BuyAccessory(1));
    // Drops the events of the two purchases, so the lists compared below hold just what the wear
    // button sends.
    events->names.clear();

    ASSERT_TRUE(Click(ShopNames::EquipAccessory(3)));
    EXPECT_EQ(Label(ShopNames::EquipAccessory(3)), "Equip");
    EXPECT_TRUE(SaveData::IsAccessoriesUnlock(3));
    EXPECT_FALSE(SaveData::IsAccessoriesEquip(3));
    // The same line is logged for taking off and for putting on, so the count goes to 1 here and
    // to 2 after the next press. It also shows that the purchase itself does not log it.
    EXPECT_EQ(Logged("equip : 3"), 1);
    // Neither gems nor the selected character change here, so one skin event is enough.
    EXPECT_EQ(events->names, std::vector<std::string>{"Skin"});
    // Taking one off leaves the other on.
    EXPECT_TRUE(SaveData::IsAccessoriesEquip(1));
    EXPECT_EQ(Label(ShopNames::EquipAccessory(1)), "Unequip");

    ASSERT_TRUE(Click(ShopNames::EquipAccessory(3)));
    EXPECT_EQ(Label(ShopNames::EquipAccessory(3)), "Unequip");
    EXPECT_TRUE(SaveData::IsAccessoriesEquip(3));
    EXPECT_EQ(Logged("equip : 3"), 2);
    EXPECT_EQ(events->names, (std::vector<std::string>{"Skin", "Skin"}));
    EXPECT_EQ(SaveData::GetGem(), 0);  // wearing costs nothing
}

TEST_F(ShopTest, SelectingAnOwnedCharacterGreysItsButtonAndFreesTheOneBefore) {
    SaveData::UnlockItem(0);
    SaveData::UnlockItem(1);
    SaveData::UnlockItem(3);
    SaveData::SetCurrentItem(1);
    Open();
    ASSERT_FALSE(Click(ShopNames::SelectCharacter(1)));  // greyed: no click
    ASSERT_TRUE(Click(ShopNames::SelectCharacter(3)));
    EXPECT_EQ(SaveData::GetItemSelected(), 3);
    EXPECT_FALSE(Button(ShopNames::SelectCharacter(3)).interactable);
    EXPECT_TRUE(Button(ShopNames::SelectCharacter(1)).interactable);
    // Character 0 was neither the old nor the new selection, and its button must stay pressable
    // throughout.
    EXPECT_TRUE(Button(ShopNames::SelectCharacter(0)).interactable);
    // No "Gem" comes first, as it does after a purchase, because selecting an owned character is
    // free.
    EXPECT_EQ(events->names, (std::vector<std::string>{"Setting", "Skin"}));
    EXPECT_EQ(SaveData::GetGem(), 0);
}

TEST_F(ShopTest, TheGreyedSelectButtonReadsSelectedAndFollowsTheSelection) {
    SaveData::UnlockItem(0);
    SaveData::UnlockItem(1);
    // No selection was stored, so character 0 counts as the selected one, although character 1 is
    // owned too.
    Open();
    EXPECT_EQ(Label(ShopNames::SelectCharacter(0)), "Selected");
    EXPECT_EQ(Label(ShopNames::SelectCharacter(1)), "Select");
    ASSERT_TRUE(Click(ShopNames::SelectCharacter(1)));
    EXPECT_EQ(Label(ShopNames::SelectCharacter(0)), "Select");
    EXPECT_EQ(Label(ShopNames::SelectCharacter(1)), "Selected");
}

TEST_F(ShopTest, TheShownTabIsTheGreyedOneAndPressingTheOtherSwitchesThePage) {
    Open();
    EXPECT_FALSE(Button(ShopNames::kCharactersTab).interactable);
    EXPECT_TRUE(Button(ShopNames::kAccessoriesTab).interactable);
    EXPECT_TRUE(Shown(ShopNames::kCharactersPage));
    EXPECT_FALSE(Shown(ShopNames::kAccessoriesPage));

    // The shown tab is marked by its label colour as well as by being greyed, and both marks have
    // to move together when the page changes.
    EXPECT_EQ(LabelColor(ShopNames::kCharactersTab), volley::kit::Palette::kAccent);

    ASSERT_TRUE(Click(ShopNames::kAccessoriesTab));
    EXPECT_EQ(LabelColor(ShopNames::kAccessoriesTab), volley::kit::Palette::kAccent);
    EXPECT_EQ(LabelColor(ShopNames::kCharactersTab), volley::kit::Palette::kText);
    EXPECT_FALSE(Button(ShopNames::kAccessoriesTab).interactable);
    EXPECT_TRUE(Button(ShopNames::kCharactersTab).interactable);
    EXPECT_FALSE(Shown(ShopNames::kCharactersPage));
    EXPECT_TRUE(Shown(ShopNames::BuyAccessory(1)));
    EXPECT_FALSE(Click(ShopNames::kAccessoriesTab));  // the shown tab cannot be pressed

    ASSERT_TRUE(Click(ShopNames::kCharactersTab));
    EXPECT_FALSE(Button(ShopNames::kCharactersTab).interactable);
    EXPECT_TRUE(Button(ShopNames::kAccessoriesTab).interactable);
    EXPECT_TRUE(Shown(ShopNames::BuyCharacter(1)));
    EXPECT_FALSE(Shown(ShopNames::kAccessoriesPage));
}

TEST_F(ShopTest, TheBalanceLabelShowsAPurchaseFromTheNextFrame) {
    SaveData::AddGem(26);
    Open();
    // Calls ClickButton directly, because Click would also run the frame and deliver the event.
    // This way the test can look between the two: 26 - 20 = 6 is stored at once, while the label
    // still reads 26.
    ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), ShopNames::BuyCharacter(1)));
    EXPECT_EQ(SaveData::GetGem(), 6);
    EXPECT_EQ(Balance(), "26");  // the event is still queued
    game.Step();
    EXPECT_EQ(Balance(), "6");
}

TEST_F(ShopTest, TheGemsOfAWatchedVideoReachTheLabelFromTheNextFrame) {
    SaveData::AddGem(2);
    Open();
    // Has to be set before the tap; without a loaded video the tap ends in the "not ready" notice
    // instead.
    Networks().a.video.loaded = true;
    ASSERT_TRUE(Click(ShopNames::kFreeGemsButton));
    EXPECT_EQ(Networks().a.video.shows, 1);
    EXPECT_EQ(Logged("Show Reward video"), 1);
    Networks().a.video.EarnReward();
    Networks().a.video.CloseVideo();
    // The reward is stored by the time the video has closed, with no frame needed. The amount
    // comes from the manager's constant, so changing the reward does not break the test.
    EXPECT_EQ(SaveData::GetGem(), 2 + volley::AdsManager::kGemReward);
    EXPECT_EQ(Balance(), "2");
    game.Step();
    EXPECT_EQ(Balance(), std::to_string(2 + volley::AdsManager::kGemReward));
}

TEST_F(ShopTest, TheFreeGemsVideoIsAskedForWithoutTheHudsNetworkAndIntervalChecks) {
    Open();
    platform::Reachability::Force(false);
    volley::AdsManager& ads = *volley::AdsManager::Instance();
    // Together with the network forced off, these two values bring the manager into a state where
    // isCanShowAds refuses. The assertion below confirms it; otherwise a shown video would prove
    // nothing about skipped checks.
    ads.neverUseAdsBefore = true;
    ads.lastTimeUseAds = 0.0f;
    ASSERT_FALSE(ads.isCanShowAds());
    Networks().a.video.loaded = true;
    ASSERT_TRUE(Click(ShopNames::kFreeGemsButton));
    EXPECT_EQ(Networks().a.video.shows, 1);
    // The manager must remember that this video pays gems, since the reward arrives later through
    // the network's callback.
    EXPECT_EQ(ads.reWardType, volley::ReWardType::GEM);
}

TEST_F(ShopTest, AFreeGemsTapWithNoVideoReadySaysAdsNotReadyAndItsOkClosesTheNotice) {
    SaveData::AddGem(2);
    Open();
    EXPECT_FALSE(Shown(ShopNames::kNotifyPopup));
    ASSERT_TRUE(Click(ShopNames::kFreeGemsButton));
    EXPECT_EQ(Networks().a.video.shows, 0);
    ASSERT_TRUE(Shown(ShopNames::kNotifyPopup)) << "the tap went unanswered";
    // Asserted because the next line reads through the pointer.
    ASSERT_NE(shop->notifyMessage, nullptr);
    EXPECT_EQ(shop->notifyMessage->text, volley::UIManager::kAdsNotReady);
    // Two different lines are expected: this one goes with the notice, the next with the ad
    // manager's own attempt. Both must be there, as a notice alone would leave the manager
    // unasked.
    EXPECT_EQ(Logged("Ads not ready"), 1);
    EXPECT_EQ(Logged("video not ready"), 1) << "the ad manager was not asked, so no new load started";
    ASSERT_TRUE(Click("Close"));
    EXPECT_FALSE(Shown(ShopNames::kNotifyPopup));
    EXPECT_TRUE(Shown(ShopNames::kRoot)) << "the notice's OK closed the shop too";
    EXPECT_EQ(SaveData::GetGem(), 2);
}

TEST_F(ShopTest, TheCloseControlHidesTheShopAndItOpensAgainAsItWas) {
    SaveData::AddGem(20);
    Open();
    Click(ShopNames::BuyCharacter(1));
    ASSERT_TRUE(Click(ShopNames::kCloseButton));
    EXPECT_FALSE(Shown(ShopNames::kRoot));
    // The second activation must not repeat the start-up. The state from before closing is kept:
    // character 1 is still owned and the balance is 20 - 20 = 0.
    shop->Owner().SetActive(true);
    game.Step();
    EXPECT_TRUE(Shown(ShopNames::SelectCharacter(1)));
    EXPECT_EQ(Balance(), "0");
    EXPECT_EQ(Logged("unlock 0"), 1);  // the start-up ran once
}

TEST_F(ShopTest, ABuyControlBoundToACharacterTheListDoesNotHoldSellsNothing) {
    // Enough gems for a purchase, so a refusal below cannot come from the balance.
    SaveData::AddGem(100);
    Open();
    // Ids run from 0 to size - 1, so the size itself is the first id past the end; -1 tests the
    // other side. UnlockItem is called directly because no card carries such an id.
    const auto outside = static_cast<std::int32_t>(game.Assets().GetPlayerList().list.size());
    shop->UnlockItem(outside);
    shop->UnlockItem(-1);
    game.Step();
    EXPECT_EQ(SaveData::GetGem(), 100);
    EXPECT_FALSE(SaveData::IsItemUnlock(outside));
    EXPECT_TRUE(events->names.empty());
}

}  // namespace
