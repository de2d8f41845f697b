// The gateway to the preference store: every key, default and log line, the edge cases of the
// player's progress, the saved game through the file store, and the network reachability.
#include "persistence/SaveData.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "persistence/DataHandle.h"
#include "persistence/SaveFileError.h"
#include "persistence/XmlSerializer.h"
#include "platform/device/Reachability.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "support/Harness.h"

namespace {

using volley::SaveData;
using Lines = std::vector<std::string>;

// Checks the static SaveData functions against a real preference store in a temporary data folder,
// comparing the raw number under each key, the log lines and what the matching read returns.
// SaveData works on whichever store UseStore last gave it, so a fixture or test hands one over
// first and takes it back with nullptr before that store is destroyed. A second Preferences on the
// same file, or a forked child, plays another copy of the game. The recovery tests hand over a
// store that has replaced a damaged file and look at what becomes of the saved game.
class SaveDataTest : public ::testing::Test {
protected:
    SaveDataTest() {
        harness_.Load("Test", [](platform::Scene&) {});
        SaveData::UseStore(&store_);
        // Drops whatever the loading and the handover logged, so that tests can compare the whole
        // log with their own lines.
        harness_.LogLines().Clear();
    }
    ~SaveDataTest() override {
        // The destructor's body runs before the members are destroyed, so SaveData lets go of
        // store_ while it still exists. The forced reachability is cleared too, as it would
        // outlast this object.
        SaveData::UseStore(nullptr);
        platform::Reachability::Force(std::nullopt);
    }

    Lines Log() { return harness_.LogLines().Texts(); }
    int Stored(const std::string& key) { return store_.GetInt(key, kAbsent); }

    // A number that no test stores, so a missing key cannot pass for a stored 0 or -1.
    static constexpr int kAbsent = -999999;
    testing_support::Harness harness_;
    persistence_test::TempDataFolder folder_;
    // Must come after folder_: the store opens its file in that folder, and members are destroyed
    // in reverse, so it is closed before the folder goes.
    platform::Preferences store_{folder_.Path() / platform::Preferences::kFileName};
};

// With no key present each read falls back to its default: 1 for the two level numbers, 0 or "no"
// for the rest, except the sound, which is on.
TEST_F(SaveDataTest, AFreshInstallReadsTheDefaultsAndWritesNothing) {
    EXPECT_EQ(SaveData::GetBestScore(), 0);
    EXPECT_EQ(SaveData::GetGem(), 0);
    EXPECT_EQ(SaveData::GetItemSelected(), 0);
    EXPECT_FALSE(SaveData::IsItemUnlock(0));
    EXPECT_EQ(SaveData::GetCurrentLevel(), 1);
    EXPECT_EQ(SaveData::GETMAXLEVELUNLOCK(), 1);
    EXPECT_EQ(SaveData::GetStarLevel(5), 0);
    EXPECT_FALSE(SaveData::isHaveSaveLevel());
    EXPECT_FALSE(SaveData::IsAccessoriesUnlock(1));
    EXPECT_FALSE(SaveData::IsAccessoriesEquip(1));
    EXPECT_TRUE(SaveData::IsSoundOn());
    // A read that stored its default would leave a key behind here.
    for (const char* key : {"BESTSCORE", "GEM", "ITEM_SELECTED", "ITEM0", "CURRENTLEVEL", "MAXLEVELUNLOCK",
                            "STARLEVEL5", "SAVELEVEL", "ACCESSORIES_EQUIP1", "SOUND"}) {
        EXPECT_FALSE(store_.HasKey(key)) << key;
    }
    EXPECT_EQ(Log(), Lines{});
}

// The raw stored number is checked beside the matching read, because a wrong key used by both the
// write and the read would otherwise go unnoticed.
struct Write {
    const char* name;
    std::function<void()> operation;
    std::string key;
    int stored;
    Lines log;
    std::function<bool()> readsBack;  // the reading operation sees the write
};

TEST_F(SaveDataTest, EveryWriteGoesToItsKeyWithItsLogLine) {
    // The cases share one store and run in order, so a later one may find the key its predecessor
    // wrote. UnlockNewLevel stores 2 because an absent key counts as level 1; removing a saved
    // level stores -1 and does not delete the key.
    const std::vector<Write> writes = {
        {"SetBestScore",
         [] { SaveData::SetBestScore(250); },
         "BESTSCORE",
         250,
         {},
         [] { return SaveData::GetBestScore() == 250; }},
        {"SetCurrentItem",
         [] { SaveData::SetCurrentItem(3); },
         "ITEM_SELECTED",
         3,
         {},
         [] { return SaveData::GetItemSelected() == 3; }},
        {"AddGem", [] { SaveData::AddGem(5); }, "GEM", 5, {}, [] { return SaveData::GetGem() == 5; }},
        {"SetCurrentLevel",
         [] { SaveData::SetCurrentLevel(7); },
         "CURRENTLEVEL",
         7,
         {"set current level : 7"},
         [] { return SaveData::GetCurrentLevel() == 7; }},
        {"SetStarLevel",
         [] { SaveData::SetStarLevel(12, 2); },
         "STARLEVEL12",
         2,
         {"set star level : 12"},
         [] { return SaveData::GetStarLevel(12) == 2; }},
        {"UnlockNewLevel",
         [] { SaveData::UnlockNewLevel(); },
         "MAXLEVELUNLOCK",
         2,
         {"unlock new level"},
         [] { return SaveData::GETMAXLEVELUNLOCK() == 2; }},
        {"AddSaveLevel",
         [] { SaveData::AddSaveLevel(); },
         "SAVELEVEL",
         1,
         {"ac"},
         [] { return SaveData::isHaveSaveLevel(); }},
        {"RemoveSaveLevel",
         [] { SaveData::RemoveSaveLevel(); },
         "SAVELEVEL",
         -1,
         {},
         [] { return !SaveData::isHaveSaveLevel(); }},
        {"UnlockItem",
         [] { SaveData::UnlockItem(0); },
         "ITEM0",
         1,
         {"unlock 0"},
         [] { return SaveData::IsItemUnlock(0); }},
        {"EquipAccessories",
         [] { SaveData::EquipAccessories(3); },
         "ACCESSORIES_EQUIP3",
         1,
         {},
         [] { return SaveData::IsAccessoriesEquip(3); }},
        {"UnEquipAccessories",
         [] { SaveData::UnEquipAccessories(3); },
         "ACCESSORIES_EQUIP3",
         -1,
         {},
         [] { return !SaveData::IsAccessoriesEquip(3) && SaveData::IsAccessoriesUnlock(3); }},
        {"TurnOffSound",
         [] { SaveData::TurnOffSound(); },
         "SOUND",
         -1,
         {},
         [] { return !SaveData::IsSoundOn(); }},
        {"TurnOnSound",
         [] { SaveData::TurnOnSound(); },
         "SOUND",
         1,
         {},
         [] { return SaveData::IsSoundOn(); }},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        // Cleared before each operation, so the comparison sees the lines of this write alone.
        harness_.LogLines().Clear();
        write.operation();
        EXPECT_EQ(Stored(write.key), write.stored);
        EXPECT_EQ(Log(), write.log);
        EXPECT_TRUE(write.readsBack());
    }
    EXPECT_EQ(std::string(SaveData::SOUND), "SOUND");
}

TEST_F(SaveDataTest, ValuesAreReadFromTheStoreEachTime) {
    // Written behind SaveData's back, by a second copy of the game: seen at once.
    platform::Preferences other(store_.File());
    other.SetInt("GEM", 40);
    other.SetInt("STARLEVEL3", 3);
    other.SetInt("ITEM_SELECTED", 2);
    EXPECT_EQ(SaveData::GetGem(), 40);
    EXPECT_EQ(SaveData::GetStarLevel(3), 3);
    EXPECT_EQ(SaveData::GetItemSelected(), 2);
    SaveData::SpendGem(15);
    // 40 - 15 = 25: the spend starts from the other copy's 40, not from a balance remembered here.
    EXPECT_EQ(other.GetInt("GEM", 0), 25);
}

TEST_F(SaveDataTest, UnlockNewLevelTwiceOnAFreshInstall) {
    SaveData::UnlockNewLevel();
    SaveData::UnlockNewLevel();
    // The absent key counts as 1, so two unlocks give 2 and then 3.
    EXPECT_EQ(Stored("MAXLEVELUNLOCK"), 3);
    EXPECT_EQ(Log(), (Lines{"unlock new level", "unlock new level"}));
}

// The last result stands, even a 1 after a 3. A caller that wants to keep the best has to compare
// before it writes.
TEST_F(SaveDataTest, SetStarLevelOverwritesAWorseResult) {
    SaveData::SetStarLevel(4, 3);
    SaveData::SetStarLevel(4, 1);
    EXPECT_EQ(SaveData::GetStarLevel(4), 1);
    EXPECT_EQ(Log(), (Lines{"set star level : 4", "set star level : 4"}));
}

// One number per accessory holds three states: absent or 0 is not owned, -1 is owned but put away,
// and anything else is worn.
TEST_F(SaveDataTest, AnAccessoryGoesFromNotOwnedToWornToPutAway) {
    EXPECT_FALSE(SaveData::IsAccessoriesUnlock(2));
    EXPECT_FALSE(SaveData::IsAccessoriesEquip(2));
    SaveData::EquipAccessories(2);
    EXPECT_TRUE(SaveData::IsAccessoriesUnlock(2));
    EXPECT_TRUE(SaveData::IsAccessoriesEquip(2));
    SaveData::UnEquipAccessories(2);
    EXPECT_TRUE(SaveData::IsAccessoriesUnlock(2));
    EXPECT_FALSE(SaveData::IsAccessoriesEquip(2));
    store_.SetInt("ACCESSORIES_EQUIP2", 5);  // any other value than 0 and -1 counts as worn
    EXPECT_TRUE(SaveData::IsAccessoriesEquip(2));
}

// Stricter than the accessory keys: here a 2 or a 7 does not count as yes.
TEST_F(SaveDataTest, OnlyAFlagOfOneMeansASavedGame) {
    for (const int flag : {1, -1, 0, 2, 7, -2}) {
        store_.SetInt("SAVELEVEL", flag);
        EXPECT_EQ(SaveData::isHaveSaveLevel(), flag == 1) << flag;
    }
}

// Only -1 switches the sound off, so an absent or unexpected value leaves it on.
TEST_F(SaveDataTest, SoundIsOnUnlessTurnedOff) {
    for (const int sound : {0, 1, 2, -1}) {
        store_.SetInt(SaveData::SOUND, sound);
        EXPECT_EQ(SaveData::IsSoundOn(), sound != -1) << sound;
    }
}

TEST_F(SaveDataTest, TheSoundSettingIsReadAgainAfterAnyWriteAndForAnotherStore) {
    SaveData::TurnOffSound();
    EXPECT_FALSE(SaveData::IsSoundOn());
    // Another copy of the game turns the sound on: this copy keeps what it read until it writes.
    platform::Preferences otherCopy(store_.File());
    otherCopy.SetInt(SaveData::SOUND, 1);
    EXPECT_FALSE(SaveData::IsSoundOn());
    // The gem has nothing to do with the sound, but any write through this store ends the
    // remembered answer, and the other copy's 1 is then read.
    SaveData::AddGem(1);
    EXPECT_TRUE(SaveData::IsSoundOn());

    // A store of another data folder is read afresh, not answered from the last one.
    persistence_test::TempDataFolder otherFolder;
    platform::Preferences otherStore(otherFolder.Path() / platform::Preferences::kFileName);
    otherStore.SetInt(SaveData::SOUND, -1);
    SaveData::UseStore(&otherStore);
    EXPECT_FALSE(SaveData::IsSoundOn());
    // The first store's own 1 must come back, not the -1 just read from the other. The switch also
    // has to happen before otherStore is destroyed at the end of the test.
    SaveData::UseStore(&store_);
    EXPECT_TRUE(SaveData::IsSoundOn());
}

// SpendGem does not look at the balance: 5 - 6 leaves -1. The spend that refuses is
// SpendGemIfAtLeast.
TEST_F(SaveDataTest, SpendingMoreGemsThanHeldGoesNegative) {
    SaveData::AddGem(5);
    SaveData::SpendGem(6);
    EXPECT_EQ(Stored("GEM"), -1);
    // The balance wraps around at the ends of 32 bits rather than overflow.
    store_.SetInt("GEM", std::numeric_limits<int>::max());
    SaveData::AddGem(1);
    EXPECT_EQ(SaveData::GetGem(), std::numeric_limits<int>::min());
}

TEST_F(SaveDataTest, UnlockItemWritesItsKeyAndLine) {
    SaveData::UnlockItem(2);
    EXPECT_EQ(Log(), Lines{"unlock 2"});
    EXPECT_EQ(Stored("ITEM2"), 1);
    EXPECT_TRUE(SaveData::IsItemUnlock(2));
    EXPECT_FALSE(SaveData::IsItemUnlock(3));
}

TEST_F(SaveDataTest, NumberedKeysWritePlainDecimal) {
    SaveData::SetStarLevel(-3, 2);
    SaveData::SetStarLevel(120, 1);
    SaveData::UnlockItem(10);
    EXPECT_EQ(Stored("STARLEVEL-3"), 2);
    EXPECT_EQ(Stored("STARLEVEL120"), 1);
    EXPECT_EQ(Stored("ITEM10"), 1);
    // Ten must not end up under the key of one.
    EXPECT_FALSE(store_.HasKey("ITEM1"));
}

TEST_F(SaveDataTest, SaveLevelWritesTheSavedGameFileAndLeavesTheFlag) {
    SaveData::SaveLevel(persistence_test::OneLineField());
    const std::string path = folder_.File("SavedLevel.xml");
    EXPECT_EQ(Log(), (Lines{path, "File not exists, create one", "save"}));
    // The flag is a separate step, taken by AddSaveLevel. Saving the file alone does not make
    // isHaveSaveLevel true.
    EXPECT_FALSE(store_.HasKey("SAVELEVEL"));
    EXPECT_EQ(volley::DataHandle::Instance()->LoadData<volley::LevelData>("SavedLevel"),
              persistence_test::OneLineField());
}

TEST_F(SaveDataTest, AFailedSaveLevelReachesTheCaller) {
    // A folder with something in it at the file's path cannot be written or simply replaced. This
    // fails for root as well, which a permission bit would not.
    std::filesystem::create_directories(folder_.Path() / "SavedLevel.xml" / "blocked");
    EXPECT_THROW(SaveData::SaveLevel(persistence_test::OneLineField()), volley::SaveFileError);
    EXPECT_FALSE(store_.HasKey("SAVELEVEL"));
}

// Forcing both answers makes the test independent of the machine's network.
TEST_F(SaveDataTest, IsHasInternetFollowsTheReachability) {
    platform::Reachability::Force(true);
    EXPECT_TRUE(SaveData::IsHasInternet());
    platform::Reachability::Force(false);
    EXPECT_FALSE(SaveData::IsHasInternet());
}

/// What the saved-game file holds when a store is handed over, and whether the flag must follow.
struct Recovery {
    const char* name;
    bool damagedStore;      // the store's file was damaged and a fresh one has replaced it
    const char* savedGame;  // "whole", "cut short" or "none"
    bool flagExpected;
};

/// A store handed over before any scene exists, as the app does at start-up.
class SaveDataRecoveryTest : public ::testing::TestWithParam<Recovery> {
protected:
    SaveDataRecoveryTest() { platform::Log::SetStderr(false); }
    ~SaveDataRecoveryTest() override { SaveData::UseStore(nullptr); }

    void WriteSavedGame(const std::string& kind) {
        const std::string whole = volley::XmlSerializer::Serialize(persistence_test::OneLineField());
        if (kind == "whole") persistence_test::WriteBytes(folder_.Path() / "SavedLevel.xml", whole);
        // The first half begins like a saved game but lacks its end, so a check that only looks
        // for the file would be fooled. For "none" neither condition holds, and no file is
        // written.
        if (kind == "cut short")
            persistence_test::WriteBytes(folder_.Path() / "SavedLevel.xml",
                                         whole.substr(0, whole.size() / 2));
    }

    std::filesystem::path StoreFile() const { return folder_.Path() / platform::Preferences::kFileName; }

    persistence_test::TempDataFolder folder_;
    platform::LogCapture log_;
};

TEST_P(SaveDataRecoveryTest, AFreshStoreAfterADamagedOneKeepsAWholeSavedGame) {
    const Recovery& c = GetParam();
    WriteSavedGame(c.savedGame);
    // Plain text is no database, so opening moves it aside. The SAVELEVEL=1 in it is not read, and
    // the flag can come only from the saved-game file.
    if (c.damagedStore) persistence_test::WriteBytes(StoreFile(), "GEM=5\nSAVELEVEL=1\n");
    platform::Preferences store(StoreFile());
    ASSERT_EQ(store.MovedAside().empty(), !c.damagedStore);
    // Drops the error about the damaged file, so that only lines of the handover are compared.
    log_.Clear();

    // The step under test: a store that replaced a damaged one has lost the flag, and a whole
    // saved game on disk is the reason to set it again.
    SaveData::UseStore(&store);

    EXPECT_EQ(SaveData::isHaveSaveLevel(), c.flagExpected);
    EXPECT_EQ(store.HasKey("SAVELEVEL"), c.flagExpected) << "nothing is written otherwise";
    const Lines kept = {"[SaveData] the saved game in SavedLevel.xml is kept for the fresh preference store",
                        "ac"};
    // "ac" is the line that AddSaveLevel logs when it sets the flag.
    EXPECT_EQ(log_.Texts(), c.flagExpected ? kept : Lines{});
}

// Only a damaged store together with a whole saved game brings the flag back. In the last case the
// store is sound, so its missing flag is believed although the file is there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDataRecoveryTest,
    ::testing::Values(Recovery{"DamagedStoreWholeSavedGame", true, "whole", true},
                      Recovery{"DamagedStoreNoSavedGame", true, "none", false},
                      Recovery{"DamagedStoreSavedGameCutShort", true, "cut short", false},
                      Recovery{"SoundStoreWholeSavedGame", false, "whole", false}),
    [](const ::testing::TestParamInfo<Recovery>& info) { return std::string(info.param.name); });

TEST(SaveDataRecoveryOnceTest, TheFlagIsGivenOnceAndAGameOverStillClearsIt) {
    platform::Log::SetStderr(false);
    persistence_test::TempDataFolder folder;
    persistence_test::WriteBytes(folder.Path() / "SavedLevel.xml",
                                 volley::XmlSerializer::Serialize(persistence_test::OneLineField()));
    persistence_test::WriteBytes(folder.Path() / platform::Preferences::kFileName, "not a store");
    platform::Preferences store(folder.Path() / platform::Preferences::kFileName);
    SaveData::UseStore(&store);
    EXPECT_TRUE(SaveData::isHaveSaveLevel());
    SaveData::RemoveSaveLevel();  // the resumed game ends
    // The store still reports a file moved aside and the saved game is still whole, so the
    // handover looks like the first one. The -1 from RemoveSaveLevel has to stand, or a finished
    // game would come back.
    SaveData::UseStore(&store);   // handed over again, as a test or a second start-up step may
    EXPECT_FALSE(SaveData::isHaveSaveLevel());
    SaveData::UseStore(nullptr);
}

TEST_F(SaveDataTest, AnotherCopyOfTheGameGrantingAndSpendingAtOnceLosesNoGem) {
    // Each copy reads nothing it writes back: a grant or a spend of the other copy between its
    // read and its write would be lost (a rewarded +5 once turned 11 gems into 1).
    constexpr int kEach = 2000;
    // The child gets the path and opens a store of its own, since store_ was opened before the
    // fork and a SQLite connection must not be used across one.
    const std::filesystem::path file = store_.File();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Stays 1 unless the whole loop has run, so any exception shows in the exit code.
        int code = 1;
        try {
            platform::Preferences own(file);
            // Replaces the pointer to store_ that the child inherited.
            SaveData::UseStore(&own);
            // Both copies start changing the balance together.
            const char go = 'g';
            if (::write(ready[1], &go, 1) != 1) ::_exit(1);
            for (int i = 0; i < kEach; ++i) {
                SaveData::AddGem(5);
                SaveData::SpendGem(2);
            }
            SaveData::UseStore(nullptr);
            code = 0;
        } catch (...) {
        }
        ::_exit(code);
    }
    char go = 0;
    // Waits until the child's store is open, so the two loops overlap and do not run one after the
    // other.
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    for (int i = 0; i < kEach; ++i) {
        SaveData::AddGem(3);
        SaveData::SpendGem(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // 2000 * 3 from the child and 2000 * 2 from here make 10000; one lost grant or spend gives
    // another number.
    EXPECT_EQ(SaveData::GetGem(), kEach * (5 - 2) + kEach * (3 - 1));
}

struct Purchase {
    const char* name;
    std::int32_t balance;
    std::int32_t price;
    bool bought;
};

TEST_F(SaveDataTest, BuyingACharacterOwnsSelectsAndPaysTogetherOrChangesNothing) {
    const std::vector<Purchase> cases = {
        {"enough", 20, 15, true},
        {"exactly enough", 15, 15, true},
        {"one short", 14, 15, false},
        {"free", 0, 0, true},
    };
    for (const Purchase& c : cases) {
        SCOPED_TRACE(c.name);
        // All three keys are set back for each case, or an item bought in one would still be owned
        // in the next.
        store_.SetInt("GEM", c.balance);
        store_.SetInt("ITEM_SELECTED", 0);
        store_.SetInt("ITEM3", 0);
        harness_.LogLines().Clear();
        EXPECT_EQ(SaveData::BuyItem(3, c.price), c.bought);
        // The price itself is enough: 15 gems buy at 15 and leave 0, while 14 buy nothing and stay
        // 14.
        EXPECT_EQ(Stored("GEM"), c.bought ? c.balance - c.price : c.balance);
        EXPECT_EQ(SaveData::IsItemUnlock(3), c.bought);
        EXPECT_EQ(SaveData::GetItemSelected(), c.bought ? 3 : 0);
        EXPECT_EQ(Log(), c.bought ? Lines{"unlock 3"} : Lines{});
    }
}

TEST_F(SaveDataTest, BuyingAnAccessoryOwnsWearsAndPaysTogetherOrChangesNothing) {
    // 7 gems pay the price of 6 once and leave 1, so the second purchase has to be refused as a
    // whole.
    store_.SetInt("GEM", 7);
    EXPECT_TRUE(SaveData::BuyAccessories(2, 6));
    EXPECT_EQ(Stored("GEM"), 1);
    EXPECT_TRUE(SaveData::IsAccessoriesEquip(2));
    EXPECT_FALSE(SaveData::BuyAccessories(3, 6));
    EXPECT_FALSE(SaveData::IsAccessoriesUnlock(3));
    EXPECT_EQ(Stored("GEM"), 1);
    EXPECT_FALSE(SaveData::SpendGemIfAtLeast(2, 1));
    EXPECT_TRUE(SaveData::SpendGemIfAtLeast(1, 1));
    EXPECT_EQ(Stored("GEM"), 0);
}

TEST_F(SaveDataTest, ThePlayerIsToldOnceForEachStreakOfWritesThatFail) {
    // An empty text means there is nothing to tell.
    EXPECT_EQ(SaveData::TakeSaveProblem(), "");
    sqlite3* db = nullptr;
    // A connection of its own reads the page count. Capping the store at that size stops the file
    // from growing, which acts like a full disk.
    sqlite3_open(store_.File().c_str(), &db);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_count;", -1, &count, nullptr);
    sqlite3_step(count);
    store_.CapPagesForTesting(sqlite3_column_int(count, 0));
    sqlite3_finalize(count);
    sqlite3_close(db);
    // Each pass uses a new key, so the file has to grow and the cap is reached; the bound ends the
    // loop if it is not.
    for (int i = 0; i < 100000 && store_.FailureStreaks() == 0; ++i) SaveData::SetStarLevel(i, 3);
    ASSERT_EQ(store_.FailureStreaks(), 1u);
    EXPECT_EQ(SaveData::TakeSaveProblem(), "Progress could not be saved: the disk is full");
    // This write comes while the disk is still full and belongs to the same streak, so it gives no
    // second message.
    SaveData::AddGem(1);
    EXPECT_EQ(SaveData::TakeSaveProblem(), "") << "told once for the streak";
    store_.CapPagesForTesting(1 << 30);
    // There is room again, so this change is written along with those kept in memory. The recovery
    // itself is not announced.
    SaveData::AddGem(1);
    EXPECT_EQ(SaveData::TakeSaveProblem(), "") << "the progress is saved again";
}

TEST(SaveDataWiringTest, WithoutAStoreEveryOperationIsAWiringFault) {
    // Holds only if the tests that ran before took their stores back with UseStore(nullptr).
    ASSERT_EQ(SaveData::Store(), nullptr);
    // logic_error marks a mistake in the program's set-up, as opposed to a save that failed.
    EXPECT_THROW(SaveData::GetGem(), std::logic_error);
    EXPECT_THROW(SaveData::TurnOnSound(), std::logic_error);
}

}  // namespace
