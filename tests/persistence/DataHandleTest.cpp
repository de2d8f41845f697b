// The file store: the saved-game file's log lines, round trips, errors, atomic replacement (down to
// a kill in the middle of a save), and the packaged-resource operations.
#include "persistence/DataHandle.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "KillMidWrite.h"
#include "SaveTestSupport.h"
#include "persistence/XmlSerializer.h"
#include "platform/files/PackagedResources.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using persistence_test::KillAWriterMidway;
using persistence_test::KilledWriter;
using persistence_test::ReadBytes;
using persistence_test::ReportWrite;
using persistence_test::WriteBytes;
using volley::DataHandle;
using volley::LevelData;
using volley::SaveFileError;

using Lines = std::vector<std::string>;

// The members are built before the constructor body runs, so by then the scene host, the data
// folder and the previous resource root are in place. Each test gets its own data folder, while
// the resource root is process-wide and has to be put back.
class DataHandleTest : public ::testing::Test {
protected:
    DataHandleTest() {
        harness_.Load("Test", [](platform::Scene&) {});
        handle_ = DataHandle::Instance();
        // Loading the scene may write to the same log. The tests compare Log() with an exact list,
        // so the log has to start empty.
        harness_.LogLines().Clear();
    }
    // The body of a destructor runs before the members go, so the root stops pointing into assets_
    // before that folder is removed.
    ~DataHandleTest() override { platform::PackagedResources::SetRoot(previousRoot_); }

    Lines Log() { return harness_.LogLines().Texts(); }
    void ClearLog() { harness_.LogLines().Clear(); }
    std::string SavedPath() const { return folder_.File("SavedLevel.xml"); }

    /// Temporary files of the saved game left in the data folder.
    int TempFiles() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder_.Path())) {
            // rfind with position 0 can match only at the start of the name, so this tests for a
            // prefix and does not search the rest.
            if (entry.path().filename().string().rfind(".SavedLevel.xml.tmp-", 0) == 0) ++count;
        }
        return count;
    }

    /// Packaged resources in a folder of the test's own.
    void AddResource(const std::string& name, const std::string& text) {
        const fs::path file = assets_.Path() / "resources" / name;
        fs::create_directories(file.parent_path());
        WriteBytes(file, text);
        // The root is the folder that contains "resources", not "resources" itself. Until the
        // first call here a test runs with the root it inherited.
        platform::PackagedResources::SetRoot(assets_.Path());
    }

    testing_support::Harness harness_;
    persistence_test::TempDataFolder folder_;
    testing_support::TempDir assets_;
    // Read while the members are initialised, before AddResource can change the root.
    fs::path previousRoot_ = platform::PackagedResources::Root();
    DataHandle* handle_ = nullptr;
};

TEST_F(DataHandleTest, FirstSaveAndLaterSavesWriteTheirLogLines) {
    handle_->SaveData("SavedLevel.xml", persistence_test::OneLineField());
    EXPECT_EQ(Log(), (Lines{SavedPath(), "File not exists, create one", "save"}));

    ClearLog();
    handle_->SaveData("SavedLevel.xml", LevelData{});
    // The log tells a replaced file from a new one only by its first line, and "save" comes last
    // in both cases.
    EXPECT_EQ(Log(), (Lines{SavedPath() + " already exists.(Savefile)", "save"}));
    EXPECT_EQ(TempFiles(), 0);
}

TEST_F(DataHandleTest, SavedFieldLoadsBackAndHasTheLayout) {
    handle_->SaveData("SavedLevel.xml", persistence_test::OneLineField());
    EXPECT_EQ(ReadBytes(SavedPath()), persistence_test::Fixture("one-line.xml"));
    ClearLog();
    EXPECT_EQ(handle_->LoadData<LevelData>("SavedLevel"), persistence_test::OneLineField());
    EXPECT_EQ(Log(), Lines{});
}

TEST_F(DataHandleTest, EmptyFieldSavesAndLoads) {
    LevelData empty;
    empty.userPoint = 55;
    empty.amountBalls = 6;
    handle_->SaveData("SavedLevel.xml", empty);
    EXPECT_NE(ReadBytes(SavedPath()).find("  <lines />\n"), std::string::npos);
    EXPECT_EQ(handle_->LoadData<LevelData>("SavedLevel"), empty);
}

TEST_F(DataHandleTest, LoadingAMissingFileLogsAndThrows) {
    try {
        handle_->LoadData<LevelData>("SavedLevel");
        // Without this line a load that returned normally would pass the test, since the catch
        // block would simply not run.
        ADD_FAILURE() << "a missing file loaded";
    } catch (const SaveFileError& error) {
        EXPECT_NE(std::string(error.what()).find(SavedPath()), std::string::npos) << error.what();
    }
    // The log line is written even though the call then throws, so both reports are checked.
    EXPECT_EQ(Log(), Lines{SavedPath() + " file not exists.(loadfile)"});
}

TEST_F(DataHandleTest, IsFileExistAnswersAndLogs) {
    EXPECT_FALSE(handle_->isFileExist("SavedLevel"));
    handle_->SaveData("SavedLevel.xml", LevelData{});
    ClearLog();
    EXPECT_TRUE(handle_->isFileExist("SavedLevel"));
    EXPECT_FALSE(handle_->isFileExist("Other"));
    // The data folder path and the added ".xml" both show in the line, in the order of the two
    // calls after ClearLog.
    EXPECT_EQ(Log(), (Lines{"file " + SavedPath() + " is exist",
                            "file " + folder_.File("Other.xml") + " is not exist"}));
}

TEST_F(DataHandleTest, DamagedFilesAreErrorsThatNameTheFile) {
    const std::string good = persistence_test::Fixture("one-line.xml");
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // The lambdas hold `good` by reference, which works because it outlives the list. Each one
    // starts from an empty path and puts one kind of damage there.
    const std::vector<Damage> cases = {
        {"cut short", [&](const fs::path& p) { WriteBytes(p, good.substr(0, good.size() / 3)); }},
        {"zeroed", [&](const fs::path& p) { WriteBytes(p, std::string(good.size(), '\0')); }},
        {"empty", [&](const fs::path& p) { WriteBytes(p, ""); }},
        {"many megabytes",
         [&](const fs::path& p) {
             WriteBytes(p, good);
             // Growing a file this way fills the new part with zero bytes, so a valid record is
             // followed by padding up to 64 MiB.
             fs::resize_file(p, 64u * 1024u * 1024u);
         }},
        {"a folder", [&](const fs::path& p) { fs::create_directory(p); }},
        {"a pipe", [&](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        // The case before may have left a folder or a pipe here, which WriteBytes could not simply
        // overwrite, so whatever is there is removed first.
        fs::remove_all(SavedPath());
        damage.make(SavedPath());
        try {
            handle_->LoadData<LevelData>("SavedLevel");
            ADD_FAILURE() << "loaded";
        } catch (const SaveFileError& error) {
            // The message has to begin with the path, not just contain it: rfind from position 0
            // gives 0 only for a match at the very start.
            EXPECT_EQ(std::string(error.what()).rfind(SavedPath(), 0), 0u) << error.what();
        }
    }
}

TEST_F(DataHandleTest, AFailedReplaceThrowsAndLeavesNoTemporaryFile) {
    // A folder at the target path makes the final replacement fail, because a file cannot be
    // renamed over a directory. The inner folder shows afterwards that the target was not emptied
    // either.
    fs::create_directories(fs::path(SavedPath()) / "inside");
    EXPECT_THROW(handle_->SaveData("SavedLevel.xml", persistence_test::OneLineField()), SaveFileError);
    EXPECT_TRUE(fs::is_directory(fs::path(SavedPath()) / "inside"));
    EXPECT_EQ(TempFiles(), 0);
    // "save" is the line of a finished save, so a failed one must not write it.
    EXPECT_EQ(harness_.LogLines().Count("save"), 0);
}

// A child process with a file size limit, which a build without processes (the browser) lacks.
#if GTEST_HAS_DEATH_TEST
TEST_F(DataHandleTest, AWriteThatFailsMidwayKeepsTheOldFile) {
    handle_->SaveData("SavedLevel.xml", persistence_test::OneLineField());
    const std::string old = ReadBytes(SavedPath());
    // The child inspects the count of "save" lines, so the line from the first save must be gone
    // before it starts.
    ClearLog();
    // In a child process whose files may not grow past 4 KB, as on a full disk: a full field does not fit.
    EXPECT_EXIT(
        {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                // With SIGXFSZ ignored, a write past the limit returns an error instead of ending
                // the process, so SaveData gets to report it. The exit code carries the outcome: 3
                // for an exception without a "save" line, 4 for an exception after that line, 5
                // for a save that returned. The limit applies to the child alone.
                handle_->SaveData("SavedLevel.xml", persistence_test::FullField(1));
            } catch (const SaveFileError&) {
                ::_exit(harness_.LogLines().Count("save") == 0 ? 3 : 4);
            }
            ::_exit(5);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(ReadBytes(SavedPath()), old);
    EXPECT_EQ(TempFiles(), 0);
    EXPECT_EQ(handle_->LoadData<LevelData>("SavedLevel"), persistence_test::OneLineField());
}
#endif

TEST_F(DataHandleTest, TemporaryFilesLeftByAKilledSaveAreRemovedLater) {
    const fs::path stale = folder_.Path() / ".SavedLevel.xml.tmp-abc123";
    const fs::path fresh = folder_.Path() / ".SavedLevel.xml.tmp-def456";
    const fs::path other = folder_.Path() / ".Other.xml.tmp-abc123";
    // One leftover is old, one is new, and one is old but belongs to another file name. Only the
    // first meets both conditions for removal, its age and the prefix of the file being saved.
    for (const fs::path& p : {stale, fresh, other}) WriteBytes(p, "<Level");
    // Five minutes is enough for the store to count a file as abandoned, while the one just
    // written is not.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    fs::last_write_time(stale, longAgo);
    fs::last_write_time(other, longAgo);

    handle_->SaveData("SavedLevel.xml", LevelData{});
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh)) << "may belong to a save in progress in another copy of the game";
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(DataHandleTest, NamesThatLeaveTheDataFolderAreRefused) {
    for (const std::string& name : std::vector<std::string>{
             "../SavedLevel", "sub/SavedLevel", "/tmp/SavedLevel", "a\\b", std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        // SaveData takes the whole file name, while the other three calls add the extension
        // themselves, so ".xml" is appended only here.
        EXPECT_THROW(handle_->SaveData(name + ".xml", LevelData{}), SaveFileError);
        EXPECT_THROW(handle_->LoadData<LevelData>(name), SaveFileError);
        EXPECT_THROW(handle_->isFileExist(name), SaveFileError);
        EXPECT_THROW(handle_->GenerateFileFromBase(name), SaveFileError);
    }
    // Names that are no file of their own in the folder.
    for (const char* name : {"", ".", ".."})
        EXPECT_THROW(handle_->SaveData(name, LevelData{}), SaveFileError) << name;
    // A refused name must not leave a temporary file behind either, so the folder is checked for
    // being entirely empty.
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

TEST_F(DataHandleTest, GenerateFileFromBaseCopiesAResourceOnce) {
    const std::string base = persistence_test::Fixture("other-writer.xml");
    AddResource("Base.xml", base);
    const std::string path = folder_.File("Base.xml");

    handle_->GenerateFileFromBase("Base");
    EXPECT_EQ(ReadBytes(path), base);
    EXPECT_EQ(Log(), (Lines{path, "File not exists, create one"}));
    EXPECT_EQ(handle_->LoadData<LevelData>("Base").userPoint, 2147483647);

    ClearLog();
    // This text is no valid record, which also shows that an existing file is kept whatever it
    // contains.
    WriteBytes(path, "changed by the player");
    handle_->GenerateFileFromBase("Base");
    EXPECT_EQ(ReadBytes(path), "changed by the player");
    EXPECT_EQ(Log(), Lines{path + " already exists.(genarate file)"});
}

TEST_F(DataHandleTest, GenerateFileFromBaseWithoutATextResourceThrowsAndMakesNoFile) {
    // The explicit length 6 keeps the two NUL bytes, at which a plain literal would end. The first
    // byte cannot start a UTF-8 character either.
    AddResource("Binary.txt", std::string("\x89PNG\0\0", 6));
    EXPECT_THROW(handle_->GenerateFileFromBase("Missing"), SaveFileError);
    EXPECT_THROW(handle_->GenerateFileFromBase("Binary"), SaveFileError);
    // No empty file is left behind, so that a later call, with the resource in place, copies it.
    EXPECT_FALSE(fs::exists(folder_.File("Missing.xml")));
    EXPECT_FALSE(fs::exists(folder_.File("Binary.xml")));
    // The resource is a .txt file this time, yet the copy in the data folder is still named
    // Missing.xml.
    AddResource("Missing.txt", persistence_test::Fixture("empty-field.xml"));
    handle_->GenerateFileFromBase("Missing");
    EXPECT_EQ(handle_->LoadData<LevelData>("Missing").userPoint, 130);
}

TEST_F(DataHandleTest, LoadDataFromResourcesReadsAPackagedRecord) {
    AddResource("Levels/Start.xml", persistence_test::Fixture("bom-crlf.xml"));
    EXPECT_EQ(handle_->LoadDataFromResources<LevelData>("Levels/Start"), persistence_test::OneLineField());
    // The line names the path in the data folder, although the record is then read from the
    // resources without an error.
    EXPECT_EQ(Log(), Lines{folder_.File("Levels/Start.xml") + " file not exists.(loadfile)"});

    // This resource exists and is well-formed XML, but "x" is no number, so the failure comes from
    // reading the record and not from finding the file.
    AddResource("Levels/Broken.xml", "<LevelData><userPoint>x</userPoint></LevelData>");
    for (const char* bad : {"Levels/Missing", "Levels/Broken", "../Levels/Start", "/Levels/Start"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(handle_->LoadDataFromResources<LevelData>(bad), SaveFileError);
    }
}

TEST_F(DataHandleTest, AfterAKillAtAnyMomentOfASaveTheFileHoldsAWholeRecord) {
    // The file always holds FullField(n) for the n of the last save that finished, or of the one after.
    int current = 0;
    handle_->SaveData("SavedLevel.xml", persistence_test::FullField(current));
    // The fixed seed repeats the same waits and yield counts in each run. The exact point of the
    // kill still depends on the scheduler.
    std::mt19937 rng(20240611);
    int midSave = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Let the child finish 0 to 2 saves, then give it a random share of the next one.
        const KilledWriter killed =
            KillAWriterMidway(current, rng, 2, [&](int first, const ReportWrite& report) {
                for (int n = first;; ++n) {
                    handle_->SaveData("SavedLevel.xml", persistence_test::FullField(n));
                    report(n);
                }
            });
        ASSERT_TRUE(killed.killedBySignal) << "the saving child failed";
        const int finished = killed.lastFinished;

        // Counted before the load, so it describes what the kill left and nothing else.
        const int before = TempFiles();
        const LevelData loaded = handle_->LoadData<LevelData>("SavedLevel");
        // If the last report was 5, the file may hold 5 or 6: the child can die after save 6
        // replaced the file but before it reported it. Any other number means a lost or invented
        // save.
        ASSERT_TRUE(loaded.userPoint == finished || loaded.userPoint == finished + 1)
            << "finished " << finished << ", found " << loaded.userPoint;
        // The number alone could be right in a file mixed from two saves, so the whole record is
        // compared with the one made for that number.
        ASSERT_EQ(loaded, persistence_test::FullField(loaded.userPoint));
        // The next child continues from what the file holds, which may be one more than was
        // reported.
        current = loaded.userPoint;
        midSave += before;
        // The kill's leftovers go now; the store removes them itself only once they are old.
        for (const auto& entry : fs::directory_iterator(folder_.Path())) {
            // With the leftovers gone, the next round's count covers only its own kill.
            if (entry.path().filename() != "SavedLevel.xml") fs::remove(entry.path());
        }
    }
    // These go into the test report only. They show whether the kills really hit saves in
    // progress, which depends on timing and so is not asserted.
    RecordProperty("kills_during_a_write", midSave);
    RecordProperty("saves_finished", current);
}

}  // namespace
