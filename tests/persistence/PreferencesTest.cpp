// The preference store over SQLite: values kept across runs and kills, keys taken as data, two
// copies of the game on one file, damaged files moved aside for a fresh start, and files that cannot
// be opened or written reported as errors and never moved.
#include "platform/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "KillMidWrite.h"
#include "SaveTestSupport.h"
#include "platform/log/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using persistence_test::KillAWriterMidway;
using persistence_test::KilledWriter;
using persistence_test::ReadBytes;
using persistence_test::ReportWrite;
using persistence_test::WriteBytes;
using platform::Preferences;

// Puts the SQLite-backed preference store through reopening, contention, damage, locks, kills and
// failing writes, and compares what comes back with what went in. The fixture supplies a temporary
// folder, the store's path inside it and a log capture, so values, moved files and log lines can
// be checked together. Tests prepare the file by raw bytes, the SQLite API, file modes or a child
// process, and then open the store, since opening is where a file is accepted, refused or moved
// aside. Results from a child return as an exit code or through a pipe, because a failed
// expectation there would not reach this process.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() { platform::Log::SetStderr(false); }
    fs::path File() const { return dir_.Path() / Preferences::kFileName; }
    // The path a damaged file gets when it is moved: the store's full path plus a numbered suffix,
    // so it stays in the same folder. Aside(1) ends in ".damaged-1".
    fs::path Aside(int n) const { return File().string() + ".damaged-" + std::to_string(n); }

    // gtest builds a new fixture object for each test, so files and log lines of one test do not
    // reach the next.
    testing_support::TempDir dir_;
    platform::LogCapture log_;
};

// Closing the store at the end of the inner block and opening it again plays the part of a second
// run: the later checks can pass only through the file.
TEST_F(PreferencesTest, KeepsValuesAcrossRuns) {
    {
        Preferences store(File());
        EXPECT_TRUE(store.MovedAside().empty());
        // The fallback is returned for an absent key but not stored, which is why HasKey is still
        // false after this read gave 7.
        EXPECT_EQ(store.GetInt("GEM", 7), 7);
        EXPECT_FALSE(store.HasKey("GEM"));
        store.SetInt("GEM", 12);
        store.SetInt("GEM", 13);
        // The two ends of the 32-bit range show that a value is neither narrowed nor changed in
        // sign on its way through SQLite, whose integers have 64 bits.
        store.SetInt("LOW", std::numeric_limits<std::int32_t>::min());
        store.SetInt("HIGH", std::numeric_limits<std::int32_t>::max());
    }
    Preferences store(File());
    EXPECT_EQ(store.GetInt("GEM", 0), 13);
    EXPECT_TRUE(store.HasKey("GEM"));
    EXPECT_EQ(store.GetInt("LOW", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("HIGH", 0), std::numeric_limits<std::int32_t>::max());
    // Creating a store where no file existed is an ordinary start, not damage, and leaves no log
    // line.
    EXPECT_EQ(log_.Lines().size(), 0u);
}

// Keys that would alter a statement if they were pasted into its text. They get the values 100 to
// 105 by index, so a key mixed up with another one shows as a wrong number.
TEST_F(PreferencesTest, KeysAreDataNotStatements) {
    Preferences store(File());
    store.SetInt("GEM", 5);
    // The explicit length 3 keeps the zero byte inside the fourth key; a string built from the
    // bare literal would end at that byte and be just "A".
    const std::vector<std::string> keys = {"'; DROP TABLE preferences; --", "GEM' OR '1'='1", "",
                                           std::string("A\0B", 3),          "ключ",           "?1"};
    for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 100);
    // Reading starts only after every key is written, so a key that overwrote an earlier one is
    // caught.
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    EXPECT_EQ(store.GetInt("GEM", -1), 5);
    // Had the key with the zero byte been cut short on the way to SQLite, "A" would hold 103 here.
    EXPECT_EQ(store.GetInt("A", -1), -1);
}

// What a caller needs in order to keep a value it has read and trust Version() to tell when to
// read again: reads leave the number, writes change it, and another store has a different one.
TEST_F(PreferencesTest, TheVersionChangesWithEveryWriteAndDiffersBetweenStores) {
    Preferences first(File());
    const std::uint64_t opened = first.Version();
    EXPECT_EQ(first.GetInt("GEM", 0), 0);
    EXPECT_TRUE(!first.HasKey("GEM"));
    EXPECT_EQ(first.Version(), opened) << "reads leave the version";
    first.SetInt("GEM", 1);
    const std::uint64_t written = first.Version();
    EXPECT_NE(written, opened);
    first.SetInt("GEM", 1);
    EXPECT_NE(first.Version(), written) << "the same value written again is a write too";

    // A store opened later on the same file, even where the first one lived, is never mistaken for it.
    const std::uint64_t last = first.Version();
    Preferences second(File());
    EXPECT_NE(second.Version(), last);
    EXPECT_NE(second.Version(), opened);
}

TEST_F(PreferencesTest, TwoCopiesOfTheGameShareOneFile) {
    // A second process writing at the same time as this one: no write is lost, nothing is damaged.
    // (It is forked before this process opens the file: a connection must not cross a fork.)
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on both paths, so it does not return into the test runner or
    // run the destructors of the fixture it inherited. Its own store is closed earlier, at the end
    // of the try block.
    if (child == 0) {
        try {
            Preferences own(File());
            for (int i = 0; i < 200; ++i) own.SetInt("CHILD" + std::to_string(i), i);
        } catch (const platform::PreferencesError&) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    Preferences first(File());
    // The two processes use different keys, so a lost write shows as a missing key and cannot be
    // hidden by the other's value.
    for (int i = 0; i < 200; ++i) first.SetInt("PARENT" + std::to_string(i), i);
    int status = 0;
    // The checks must wait for the child's end, as its 200 writes may be incomplete until then.
    // Both parts of the status count: a child ended by a signal has no valid exit code.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // A third connection, opened after both writers are done with their loops, has to find all 400
    // values.
    Preferences second(File());
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(second.GetInt("CHILD" + std::to_string(i), -1), i);
        ASSERT_EQ(second.GetInt("PARENT" + std::to_string(i), -1), i);
    }
    // Two connections in one process see each other's writes at once.
    first.SetInt("GEM", 3);
    EXPECT_EQ(second.GetInt("GEM", 0), 3);
    second.SetInt("GEM", 4);
    EXPECT_EQ(first.GetInt("GEM", 0), 4);
    // Waiting for the other process's lock is no failure and must not be logged as one.
    EXPECT_EQ(log_.Lines().size(), 0u);
}

/// A database whose table of preferences has another shape.
void MakeForeignStore(const fs::path& file) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The result is a healthy database with the right table name but the columns name and data, so
    // neither the file header nor a check of the pages can reject it; only the shape of the table
    // does.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE preferences(name TEXT, data BLOB);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

/// A real store whose pages after the header have been overwritten.
void MakeDamagedStore(const fs::path& file) {
    {
        // The inner block closes the store before its bytes are read, so they are taken from a
        // file that no connection is still writing.
        Preferences store(file);
        for (int i = 0; i < 500; ++i) store.SetInt("KEY" + std::to_string(i), i);
    }
    std::string bytes = ReadBytes(file);
    // The overwriting starts at byte 4096, so the file must be clearly longer than that for the
    // damage to hit stored keys.
    ASSERT_GT(bytes.size(), 8192u);
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // The first 4096 bytes stay as they are. The file still begins like a SQLite database, and the
    // damage has to be found in the pages behind it.
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(rng());
    WriteBytes(file, bytes);
}

// Three kinds of unfit file with one outcome: the file goes to the first aside name, an empty
// store takes its place, and a single error line is logged.
TEST_F(PreferencesTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Damage> cases = {
        {"not a database", [](const fs::path& f) { WriteBytes(f, "GEM=5\nSOUND=1\n"); }},
        {"pages overwritten", MakeDamagedStore},
        {"a table of another shape", MakeForeignStore},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        // Each case needs an empty folder: with ".damaged-1" left over from the case before, the
        // next file would be moved to ".damaged-2".
        fs::remove_all(dir_.Path());
        fs::create_directory(dir_.Path());
        damage.make(File());
        // Guards the comparison of bytes further down, which makes sense for a regular file only.
        const bool wasFile = fs::is_regular_file(File());
        const std::string before = wasFile ? ReadBytes(File()) : "";
        // Cleared after the file is made, because MakeDamagedStore opens a store of its own; what
        // is captured from here on belongs to the opening under test.
        log_.Clear();
        {
            Preferences store(File());
            EXPECT_EQ(store.MovedAside(), Aside(1));
            // MakeDamagedStore wrote 3 under KEY3, so the fallback shows that nothing was carried
            // over from the damaged file.
            EXPECT_EQ(store.GetInt("KEY3", -1), -1) << "a fresh store has only defaults";
            store.SetInt("GEM", 9);
        }
        ASSERT_TRUE(fs::exists(Aside(1)));
        if (wasFile) {
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole binary
            // contents.
            EXPECT_TRUE(ReadBytes(Aside(1)) == before) << "the damaged file is kept as it was";
        }
        ASSERT_EQ(log_.Lines().size(), 1u);
        EXPECT_EQ(log_.Lines()[0].level, platform::LogLevel::Error);
        // rfind with position 0 can match only at the very start, so a result of 0 means the line
        // begins with this text. The reason that follows is left open.
        EXPECT_EQ(log_.Lines()[0].text.rfind("[Preferences] cannot use " + File().string(), 0), 0u)
            << log_.Lines()[0].text;
        // A further opening shows that the fresh store is itself accepted and that its value
        // reached the file.
        EXPECT_EQ(Preferences(File()).GetInt("GEM", 0), 9);
    }
}

// A second damaged file must not replace the first. In pass 1 the file becomes ".damaged-1"; in
// pass 2 that name is taken, so the next one becomes ".damaged-2".
TEST_F(PreferencesTest, EachDamagedFileGetsANameOfItsOwn) {
    for (int n = 1; n <= 2; ++n) {
        WriteBytes(File(), "damaged " + std::to_string(n));
        // Opening is what moves the file. The fresh store is closed at the end of the pass, before
        // the next pass writes over it.
        Preferences store(File());
    }
    EXPECT_EQ(ReadBytes(Aside(1)), "damaged 1");
    EXPECT_EQ(ReadBytes(Aside(2)), "damaged 2");
}

/// Holds the store the way another program can: an exclusive lock kept until it is destroyed.
class LockHolder {
public:
    explicit LockHolder(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first
        // access. In WAL mode it would still admit readers, so the locking mode is made exclusive
        // first.
        ok_ = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                           nullptr) == SQLITE_OK;
    }
    ~LockHolder() {
        // Rolling back leaves the contents as they were, so the test can look for the player's
        // progress afterwards. Closing then gives up the lock, which the exclusive locking mode
        // holds beyond the transaction.
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // A copy would roll back and close the same connection a second time.
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    // To be asserted before the lock is relied on: without it the store would open normally, and
    // the test would fail for the wrong reason.
    bool Ok() const { return ok_; }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

/// How a child that tried to open the store ended.
enum OpenOutcome : int {
    // The values double as exit codes of a child, so they must fit into the 8 bits that
    // WEXITSTATUS gives back.
    kRefusedNamingTheFile = 0,
    kOpened = 10,
    kRefusedWithoutTheFile = 11,
    kOtherError = 12,
    kCannotChangeUser = 13,
};

/// Opens the store in `file` and says how that ended, for a child process to exit with.
int TryOpen(const fs::path& file) {
    try {
        // Only the constructor is on trial; the store is closed again at once.
        Preferences store(file);
    } catch (const platform::PreferencesError& error) {
        // The message has to contain the full path, so that whoever reads it knows which file to
        // look at.
        return std::string(error.what()).find(file.string()) != std::string::npos ? kRefusedNamingTheFile
                                                                                  : kRefusedWithoutTheFile;
    } catch (...) {
        // No exception may leave this function: in a forked child it would unwind into the test
        // runner's own frames.
        return kOtherError;
    }
    return kOpened;
}

/// The user who opens the store in the permission cases: root passes every permission check, so a
/// root test drops to "nobody" in a child; anyone else is held to the permissions as they are.
uid_t Opener() {
    return ::getuid() == 0 ? 65534 : ::getuid();
}

/// Runs TryOpen(file) in a child process as Opener() and returns its outcome.
int TryOpenAsOpener(const fs::path& file) {
    // A child is used because giving up root with setuid cannot be undone, and the test process
    // needs its rights for the cases that follow.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed first: once setuid has given up root, setgid would be refused.
        if (::getuid() == 0 && (::setgid(Opener()) != 0 || ::setuid(Opener()) != 0))
            ::_exit(kCannotChangeUser);
        ::_exit(TryOpen(file));
    }
    int status = 0;
    // -1 stands for a failed fork, a failed wait or a child ended by a signal. It equals none of
    // the outcomes, so it cannot pass for one.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

/// A store with the player's progress in `folder`, both owned by the opener with these modes.
void MakeStoreFor(const fs::path& folder, const fs::path& file, bool withStore, mode_t folderMode,
                  mode_t fileMode) {
    fs::create_directories(folder);
    if (withStore) {
        // The unnamed store is closed at the end of this statement, so the file is complete before
        // its owner and mode change.
        Preferences(file).SetInt("GEM", 5);
        ASSERT_EQ(::chown(file.c_str(), Opener(), Opener()), 0);
        ASSERT_EQ(::chmod(file.c_str(), fileMode), 0);
    }
    // The folder comes last, because an ordinary user could no longer create the store in it once
    // its mode is 0555.
    ASSERT_EQ(::chown(folder.c_str(), Opener(), Opener()), 0);
    ASSERT_EQ(::chmod(folder.c_str(), folderMode), 0);
}

struct Unusable {
    const char* name;
    bool withStore;  // the folder holds a store with the player's progress
    mode_t folderMode;
    // Not used when withStore is false, as there is no file to apply it to.
    mode_t fileMode;
};

// Being unable to reach or write a file says nothing about its contents. Treating it as damage
// would move good progress away and start the player from nothing.
TEST_F(PreferencesTest, AStoreThatCannotBeOpenedOrWrittenIsAnErrorAndIsNeverMoved) {
    const std::vector<Unusable> cases = {
        {"no permission on the file", true, 0755, 0000},
        {"a read-only file", true, 0755, 0444},
        {"a read-only folder", true, 0555, 0644},
        {"a read-only folder without a store yet", false, 0555, 0},
    };
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0755), 0);  // the opener may reach the folders inside
    for (const Unusable& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_.Path() / c.name;
        const fs::path file = folder / Preferences::kFileName;
        MakeStoreFor(folder, file, c.withStore, c.folderMode, c.fileMode);
        const std::string before = c.withStore ? ReadBytes(file) : "";

        // Readable is not enough: the 0444 file is refused just like the 0000 one. A writable file
        // in a read-only folder is refused too, since SQLite creates its journal beside the
        // database.
        EXPECT_EQ(TryOpenAsOpener(file), kRefusedNamingTheFile);

        ::chmod(folder.c_str(), 0755);
        EXPECT_FALSE(fs::exists(file.string() + ".damaged-1")) << "the player's file is never moved";
        if (c.withStore) {
            ::chmod(file.c_str(), 0644);
            EXPECT_TRUE(ReadBytes(file) == before) << "the file is left as it was";
            // Opening with ordinary modes again gives back the 5 that MakeStoreFor wrote, so the
            // refusal cost nothing.
            EXPECT_EQ(Preferences(file).GetInt("GEM", 0), 5)
                << "the progress is there once it can be reached";
        } else {
            EXPECT_FALSE(fs::exists(file));
        }
    }
}

// No permissions are involved here, so the store is opened in this process, and the captured log
// can be checked as well.
TEST_F(PreferencesTest, AStoreThatCannotBeReachedIsAnErrorAndIsNeverMoved) {
    EXPECT_EQ(TryOpen(dir_.Path() / "no such folder" / Preferences::kFileName), kRefusedNamingTheFile);
    // A missing parent folder is reported, not created.
    EXPECT_FALSE(fs::exists(dir_.Path() / "no such folder"));

    // The entry inside gives the folder at the store's path some contents, so that moving,
    // emptying or replacing the folder would show.
    fs::create_directories(File() / "inside");
    EXPECT_EQ(TryOpen(File()), kRefusedNamingTheFile) << "a folder in the store's place";
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    EXPECT_FALSE(fs::exists(Aside(1)));
    EXPECT_EQ(log_.Lines().size(), 0u);
}

// A lock held by someone else is a passing state, not damage: the opening fails, and the same file
// works once the lock is gone.
TEST_F(PreferencesTest, AStoreHeldByAnotherProgramIsAnErrorAndIsNeverMoved) {
    // Closed again at the end of the statement, so this process holds no connection that could
    // keep LockHolder from its lock.
    Preferences(File()).SetInt("GEM", 5);
    {
        LockHolder other(File());
        ASSERT_TRUE(other.Ok());
        EXPECT_EQ(TryOpen(File()), kRefusedNamingTheFile);  // after the busy wait of the store
    }
    EXPECT_FALSE(fs::exists(Aside(1)));
    EXPECT_EQ(Preferences(File()).GetInt("GEM", 0), 5);
}

// Fifty writers in a row are killed, each going on with the file its predecessor left. A reported
// value must still be there, and the file must never be taken for damaged.
TEST_F(PreferencesTest, AKillAtAnyMomentKeepsEveryFinishedWrite) {
    int finished = 0;
    {
        Preferences store(File());
        store.SetInt("GEM", 0);
    }
    std::mt19937 rng(99);
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const KilledWriter killed =
            KillAWriterMidway(finished, rng, 3, [&](int first, const ReportWrite& report) {
                Preferences store(File());
                // The loop has no end of its own; the kill is expected to stop it, and
                // killedBySignal tells that apart from a child that failed by itself.
                for (int n = first;; ++n) {
                    store.SetInt("GEM", n);
                    // A second write puts more work between storing GEM and reporting it, where a
                    // kill may fall. With n % 50 the table stays at 50 such keys.
                    store.SetInt("KEY" + std::to_string(n % 50), n);
                    // Reported only after both writes have returned, so each reported n vouches
                    // for a GEM of at least n.
                    report(n);
                }
            });
        ASSERT_TRUE(killed.killedBySignal) << "the writing child failed";
        finished = killed.lastFinished;

        // This opening has to cope with whatever the kill interrupted, with no repair step before
        // it.
        Preferences store(File());
        const int gem = store.GetInt("GEM", -1);
        // If 41 was the last report, 41 and 42 are both right, since the child may have stored 42
        // and died before reporting it. 40 would be a lost write, and 43 comes only after 42 is
        // reported.
        ASSERT_TRUE(gem == finished || gem == finished + 1) << "finished " << finished << ", found " << gem;
        // The next pass goes on from what the file holds, which may be one more than was reported.
        finished = gem;
    }
    EXPECT_FALSE(fs::exists(Aside(1))) << "a kill must never look like damage";
    EXPECT_EQ(log_.Lines().size(), 0u);
}

}  // namespace

namespace balances {

/// How a copy of the game changes the balance in the test below: grants of 5 and spends of 3 when
/// the balance allows them, `count` of each, counting the spends that went through.
int GrantAndSpend(Preferences& store, int count) {
    int spent = 0;
    for (int i = 0; i < count; ++i) {
        // One call reads and writes the balance. A GetInt followed by a SetInt would leave a gap
        // in which the other process's change is overwritten.
        store.AddInt("GEM", 5, 0);
        Preferences::Changes spend;
        spend.Add("GEM", -3, 0);
        // The arguments are the key, the value assumed if it is absent, and the least balance that
        // allows the spend. The test of the balance and the change belong together, so no other
        // copy can spend the same gems in between.
        if (store.ApplyIfAtLeast("GEM", 0, 3, spend)) ++spent;
    }
    return spent;
}

TEST_F(PreferencesTest, TwoCopiesGrantingAndSpendingGemsAtOnceKeepTheExactBalance) {
    // A second process grants and spends while this one does: a balance read by one copy and written
    // back after the other one's change would lose that change.
    constexpr int kEach = 300;
    // Three pipes with one job each: pipeFds brings back the child's count of spends, ready tells
    // that the child's store is open, and start lets the child begin.
    int pipeFds[2];
    int ready[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    ASSERT_EQ(::pipe(ready), 0);
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // Stays -1 if an exception ends the work, which the parent can tell apart from a child
        // that spent nothing.
        int spent = -1;
        try {
            Preferences own(File());
            // Both copies start changing the balance together, once both are open.
            char go = 'g';
            if (::write(ready[1], &go, 1) != 1 || ::read(start[0], &go, 1) != 1) ::_exit(1);
            spent = GrantAndSpend(own, kEach);
        } catch (const platform::PreferencesError& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
        // Both ends are the same program, so the bytes of the int can travel as they are.
        const bool sent = ::write(pipeFds[1], &spent, sizeof spent) == static_cast<ssize_t>(sizeof spent);
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeFds[1]);
    char go = 0;
    // Waits for the child's store to be open. The parent then opens its own and releases the
    // child, so that the two loops overlap.
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    int spentHere = 0;
    {
        // The block closes this store before the balance is checked, so the result is read from
        // the file by a new one.
        Preferences store(File());
        ASSERT_EQ(::write(start[1], &go, 1), 1);
        ::close(start[0]);
        ::close(start[1]);
        spentHere = GrantAndSpend(store, kEach);
    }
    int spentThere = -1;
    ASSERT_EQ(::read(pipeFds[0], &spentThere, sizeof spentThere), static_cast<ssize_t>(sizeof spentThere));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GE(spentThere, 0) << "the child could not open the store";

    // 600 grants of 5 make 3000 gems. If all 600 spends went through, 600 * 3 = 1800 are gone and
    // 1200 remain; any lost change shows as a different number.
    EXPECT_EQ(Preferences(File()).GetInt("GEM", -1), 2 * kEach * 5 - (spentHere + spentThere) * 3);
}

// Two open connections take turns at random while expected keeps the balance beside them. A
// connection answering from an old copy of its own would soon disagree with it.
TEST_F(PreferencesTest, TwoConnectionsInterleavingChangesSeeAndKeepEachOthersChanges) {
    Preferences first(File());
    Preferences second(File());
    std::mt19937 rng(5);
    int expected = 0;
    for (int i = 0; i < 400; ++i) {
        Preferences& store = rng() % 2 == 0 ? first : second;
        if (rng() % 3 == 0) {
            Preferences::Changes spend;
            // Price and item form one change. The item's key carries i, so HasKey below answers
            // for this purchase alone.
            spend.Add("GEM", -7, 0).Set("ITEM" + std::to_string(i), 1);
            // Decided from the tally before the call. With 4 gems the purchase must be refused;
            // with 8 it goes through and leaves 1.
            const bool enough = expected >= 7;
            ASSERT_EQ(store.ApplyIfAtLeast("GEM", 0, 7, spend), enough) << i;
            if (enough) expected -= 7;
            EXPECT_EQ(store.HasKey("ITEM" + std::to_string(i)), enough)
                << "a refused purchase changed nothing";
        } else {
            store.AddInt("GEM", 4, 0);
            expected += 4;
        }
    }
    EXPECT_EQ(first.GetInt("GEM", -1), expected);
    EXPECT_EQ(second.GetInt("GEM", -1), expected);
}

TEST_F(PreferencesTest, AnAddStartsFromItsFallbackAndWrapsAround) {
    Preferences store(File());
    // LEVEL is absent, so the add starts from its fallback of 1 and stores 1 + 1 = 2.
    store.AddInt("LEVEL", 1, 1);
    EXPECT_EQ(store.GetInt("LEVEL", 0), 2);
    store.SetInt("GEM", std::numeric_limits<std::int32_t>::max());
    // 2147483647 + 1 becomes -2147483648. The sum is kept to 32 bits, because a larger number in
    // the file would be out of range for GetInt.
    store.AddInt("GEM", 1, 0);
    EXPECT_EQ(store.GetInt("GEM", 0), std::numeric_limits<std::int32_t>::min());
}

}  // namespace balances

namespace foreign_values {

/// A store made by something else, with a value column of `columnType`, holding `valueSql` under
/// "GEM" and 7 under "LEVEL".
void MakeStoreWithValue(const fs::path& file, const std::string& columnType, const std::string& valueSql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Type and value are pasted in as SQL so that a case can choose the column's declared type,
    // which decides how SQLite converts a value on storing it. This suits only literals written in
    // the tests.
    const std::string sql = "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value " + columnType +
                            ");INSERT INTO preferences VALUES('GEM', " + valueSql +
                            ");INSERT INTO preferences VALUES('LEVEL', 7);";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by sqlite3_exec and has to be released by sqlite3_free, which
    // accepts null when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

struct StoredValue {
    const char* name;
    const char* columnType;
    // SQL text, so a string carries its own quotes: "'500'" is text, "500.0" a number.
    const char* valueSql;
    /// What GEM reads as, with a fallback of -1.
    std::int32_t reads;
    /// Whether reading it warns, naming the key.
    bool warns;
};

// A value counts if it stands for a whole number within 32 bits, whatever its type. Anything else
// gives the fallback and a warning: '500.5' is not cut to 500, and 99999999999 is not narrowed to
// 1215752191.
TEST_F(PreferencesTest, ValuesOfAnotherTypeReadAsTheirIntegerOrWarnNamingTheKey) {
    const std::vector<StoredValue> cases = {
        {"text holding an integer", "TEXT", "'500'", 500, false},
        {"text with spaces", "TEXT", "' 500 '", 500, false},
        {"negative text", "TEXT", "'-2147483648'", std::numeric_limits<std::int32_t>::min(), false},
        {"real holding an integer", "REAL", "500.0", 500, false},
        {"text holding a fraction", "TEXT", "'500.5'", -1, true},
        {"real with a fraction", "REAL", "500.5", -1, true},
        {"integer out of range", "INTEGER", "99999999999", -1, true},
        {"text out of range", "TEXT", "'99999999999'", -1, true},
        {"words", "TEXT", "'five hundred'", -1, true},
        {"a blob", "BLOB", "x'01f4'", -1, true},
        {"null", "", "NULL", -1, true},
    };
    for (const StoredValue& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is created anew for each case, which would fail on a file that already has
        // one.
        fs::remove_all(dir_.Path());
        fs::create_directory(dir_.Path());
        MakeStoreWithValue(File(), c.columnType, c.valueSql);
        log_.Clear();
        {
            Preferences store(File());
            EXPECT_TRUE(store.MovedAside().empty()) << "the player's store is not damaged";
            EXPECT_EQ(store.GetInt("GEM", -1), c.reads);
            // The second read is there for the count of warnings: it must return the same value
            // without warning again.
            EXPECT_EQ(store.GetInt("GEM", -1), c.reads);
            EXPECT_EQ(store.GetInt("LEVEL", -1), 7);
            // Later progress is read back as it was written, whatever the column's type.
            store.AddInt("LEVEL", 1, 1);
            store.SetInt("STAR", -3);
        }
        std::size_t warnings = 0;
        for (const auto& line : log_.Lines()) {
            EXPECT_EQ(line.level, platform::LogLevel::Warning) << line.text;
            // The quotes are part of the search, so a longer key that merely contains GEM would
            // not match.
            EXPECT_NE(line.text.find("\"GEM\""), std::string::npos) << line.text;
            ++warnings;
        }
        EXPECT_EQ(warnings, c.warns ? 1u : 0u) << "one warning for the key, not one per read";
        Preferences again(File());
        // 7 + 1 = 8. In a column declared TEXT, SQLite keeps the written number as text, and it
        // must still read back as 8.
        EXPECT_EQ(again.GetInt("LEVEL", -1), 8);
        EXPECT_EQ(again.GetInt("STAR", -1), -3);
    }
}

// The columns are right and the 500 is readable, but the constraint would refuse every value
// outside 0 to 1000. A store that cannot keep what the game writes counts as damaged.
TEST_F(PreferencesTest, ATableThatCannotHoldOurValuesIsMovedAsideAsDamaged) {
    MakeStoreWithValue(File(), "INTEGER CHECK (value BETWEEN 0 AND 1000)", "500");
    Preferences store(File());
    EXPECT_EQ(store.MovedAside(), Aside(1));
    // The old table would have refused -5, so reading it back proves that a new table is in use.
    store.SetInt("GEM", -5);
    EXPECT_EQ(Preferences(File()).GetInt("GEM", 0), -5);
}

}  // namespace foreign_values

namespace unwritable {

/// Caps `store` at the pages it has, then writes new keys until one fails as on a full disk;
/// returns how many went through.
int FillTheDisk(Preferences& store) {
    // A connection of its own asks for the file's size in pages and is closed before the store
    // writes again.
    sqlite3* db = nullptr;
    sqlite3_open(store.File().c_str(), &db);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_count;", -1, &count, nullptr);
    sqlite3_step(count);
    const int pages = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    // With the cap at the present size the file cannot grow. Writes still succeed while there is
    // room in the existing pages, then fail as on a full disk.
    store.CapPagesForTesting(pages);
    int written = 0;
    // The streak count must be 0 on entry, or nothing is written. The bound of 100000 ends the
    // loop if the cap does not take effect.
    while (store.FailureStreaks() == 0 && written < 100000) {
        // The 200 extra characters make each key large, so the free room is used up after few
        // writes.
        store.SetInt("FILL" + std::to_string(written) + std::string(200, 'x'), written);
        ++written;
    }
    return written;
}

// Counts errors only, so that lines of other levels do not disturb the checks for one line per
// streak.
std::size_t ErrorLines(const platform::LogCapture& log) {
    std::size_t errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == platform::LogLevel::Error;
    return errors;
}

TEST_F(PreferencesTest, OnAFullDiskTheProgressIsKeptInMemoryLoggedOnceAndWrittenWhenThereIsRoom) {
    Preferences store(File());
    // Reaches the file before the cap is set, so 10 is what another store reads until there is
    // room again.
    store.SetInt("GEM", 10);
    FillTheDisk(store);
    ASSERT_EQ(store.FailureStreaks(), 1u);
    EXPECT_EQ(store.CurrentFault(), Preferences::Fault::DiskFull);
    // 500 adds of 1 take GEM from 10 to 510 in memory. The star keys go round 20 names, and the
    // last write, i = 499, lands on number 19.
    for (int i = 0; i < 500; ++i) {
        store.AddInt("GEM", 1, 0);
        store.SetInt("STARLEVEL" + std::to_string(i % 20) + std::string(300, 's'), i);
    }
    EXPECT_EQ(store.GetInt("GEM", 0), 510) << "the game reads what it earned";
    EXPECT_EQ(store.GetInt("STARLEVEL19" + std::string(300, 's'), 0), 499);
    EXPECT_TRUE(store.HasKey("STARLEVEL3" + std::string(300, 's')));
    EXPECT_EQ(ErrorLines(log_), 1u) << "one line for the whole streak";
    EXPECT_EQ(store.FailureStreaks(), 1u);
    EXPECT_GT(store.Unwritten(), 0u);
    EXPECT_EQ(Preferences(File()).GetInt("GEM", 0), 10) << "not yet on disk";

    // Room again: the next change writes everything kept.
    store.CapPagesForTesting(1 << 30);
    store.AddInt("GEM", 1, 0);
    EXPECT_EQ(store.Unwritten(), 0u);
    EXPECT_EQ(store.CurrentFault(), Preferences::Fault::None);
    Preferences reader(File());
    // 511 is the 510 kept in memory plus the add that brought the writing back.
    EXPECT_EQ(reader.GetInt("GEM", 0), 511);
    EXPECT_EQ(reader.GetInt("STARLEVEL19" + std::string(300, 's'), 0), 499);
    EXPECT_EQ(ErrorLines(log_), 1u);
}

TEST_F(PreferencesTest, APurchaseOnAFullDiskIsWholeInMemoryAndOnDiskLater) {
    Preferences store(File());
    store.SetInt("GEM", 20);
    FillTheDisk(store);
    Preferences::Changes purchase;
    // The item, the selection and the price are one change, so a later reader finds all three or
    // none.
    purchase.Set("ITEM2", 1).Set("ITEM_SELECTED", 2).Add("GEM", -15, 0);
    // Decided on the balance in memory: 20 - 15 leaves 5, so the second try is refused although
    // the file may still say 20.
    EXPECT_TRUE(store.ApplyIfAtLeast("GEM", 0, 15, purchase));
    EXPECT_FALSE(store.ApplyIfAtLeast("GEM", 0, 15, purchase)) << "the balance in memory is spent";
    EXPECT_EQ(store.GetInt("GEM", 0), 5);
    store.CapPagesForTesting(1 << 30);
    // Writes what is kept without needing another change to set it off.
    ASSERT_TRUE(store.Flush());
    Preferences reader(File());
    EXPECT_EQ(reader.GetInt("GEM", 0), 5);
    EXPECT_EQ(reader.GetInt("ITEM2", 0), 1);
    EXPECT_EQ(reader.GetInt("ITEM_SELECTED", 0), 2);
}

/// Another copy of the game (or any program) in the middle of a long write to the store.
class WriteHolder {
public:
    explicit WriteHolder(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // BEGIN IMMEDIATE takes the write lock at once, and the inserted row stays uncommitted for
        // as long as this object lives.
        ok_ = sqlite3_exec(db_, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO preferences VALUES('OTHER', 1);",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteHolder() {
        // Commits, where LockHolder rolls back: its row must remain, so the test can see that
        // neither writer undid the other.
        sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    WriteHolder(const WriteHolder&) = delete;
    WriteHolder& operator=(const WriteHolder&) = delete;
    bool Ok() const { return ok_; }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

TEST_F(PreferencesTest, WritesWhileAnotherProgramHoldsTheStoreAreKeptAndWrittenAtClosing) {
    {
        // The store is declared outside the holder's block and outlives it, so the lock is gone
        // when closing makes its last attempt to write.
        Preferences store(File());
        store.SetInt("GEM", 5);
        {
            WriteHolder other(File());
            ASSERT_TRUE(other.Ok());
            // Each write waits its short while (kBusyTimeoutMs) and goes on.
            for (int i = 0; i < 5; ++i) store.AddInt("GEM", 1, 0);
            // Five adds of 1 on top of the 5 written before, worked out while the file cannot be
            // changed.
            EXPECT_EQ(store.GetInt("GEM", 0), 10) << "what it last knew, and the changes since";
            EXPECT_EQ(store.CurrentFault(), Preferences::Fault::Busy);
            // Five failures without a success between them are one streak, hence the single log
            // line checked at the end.
            EXPECT_EQ(store.FailureStreaks(), 1u);
        }
        // The lock is gone, and no change has come since: leaving writes what is kept.
        EXPECT_GT(store.Unwritten(), 0u);
    }
    Preferences reader(File());
    EXPECT_EQ(reader.GetInt("GEM", 0), 10);
    EXPECT_EQ(reader.GetInt("OTHER", 0), 1) << "the other program's write stands too";
    EXPECT_EQ(ErrorLines(log_), 1u) << "one line for the streak";
}

TEST_F(PreferencesTest, WhatCannotBeWrittenEvenAtClosingIsLoggedAsLostNamingTheKeys) {
    {
        Preferences store(File());
        FillTheDisk(store);
        // A key of over 500 characters is too large for the room left, and the cap is still in
        // place when the store closes, so the last attempt fails as well.
        store.SetInt("BESTSCORE" + std::string(500, 'b'), 99);
    }
    ASSERT_FALSE(log_.Lines().empty());
    // The loss is known only when the store closes, so its line comes after that of the streak.
    const std::string& last = log_.Lines().back().text;
    EXPECT_NE(last.find("are lost"), std::string::npos) << last;
    EXPECT_NE(last.find("BESTSCORE"), std::string::npos) << last;
}

}  // namespace unwritable

namespace messages {

TEST_F(PreferencesTest, TheMessageOfADamagedStoreIsOneLineWithTheRestInTheLog) {
    {
        Preferences store(File());
        for (int i = 0; i < 3000; ++i) store.SetInt("KEY" + std::to_string(i), i);
    }
    // Leaf pages scribbled over, page 1 and the tree's top kept: the check lists a fault per page.
    std::string bytes = ReadBytes(File());
    // More than 40000 bytes means at least ten pages of 4096, so the loop below damages four or
    // more: pages 3, 5, 7 and 9, counted from 0.
    ASSERT_GT(bytes.size(), 40000u);
    // Every second page is left whole. Page 3 begins at byte 12288.
    for (size_t page = 3; page * 4096 + 4096 <= bytes.size(); page += 2) {
        // Starting at 100 spares the head of each page, so it still looks like a page and its
        // faults are found in the contents.
        for (size_t i = 100; i < 4096; ++i) bytes[page * 4096 + i] = static_cast<char>(i * 7 + page);
    }
    WriteBytes(File(), bytes);
    log_.Clear();
    Preferences store(File());
    ASSERT_FALSE(store.MovedAside().empty());
    ASSERT_FALSE(log_.Lines().empty());
    const std::string& error = log_.Lines()[0].text;
    EXPECT_EQ(log_.Lines()[0].level, platform::LogLevel::Error);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // SQLite's integrity check opens its report with this heading, which tells a player nothing
    // and belongs in the detailed entry.
    EXPECT_EQ(error.find("*** in database"), std::string::npos) << error;
    EXPECT_NE(error.find("more faults, listed in the log"), std::string::npos) << error;
    ASSERT_EQ(log_.Lines().size(), 2u);
    EXPECT_EQ(log_.Lines()[1].level, platform::LogLevel::Information);
    // The second entry holds the full list with its line breaks, so shortening the error message
    // loses no detail.
    EXPECT_NE(log_.Lines()[1].text.find('\n'), std::string::npos);
}

TEST_F(PreferencesTest, AReadOnlyDataFolderWithAStoreSaysSo) {
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0755), 0);
    const fs::path folder = dir_.Path() / "read-only";
    const fs::path file = folder / Preferences::kFileName;
    MakeStoreFor(folder, file, true, 0555, 0644);
    // The child's exit codes: 0 for the right message, 1 for a wrong one, 2 if the store opened
    // after all, 3 if the user could not be changed.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::getuid() == 0 && (::setgid(Opener()) != 0 || ::setuid(Opener()) != 0)) ::_exit(3);
        try {
            Preferences store(file);
        } catch (const platform::PreferencesError& error) {
            // The message must blame the folder. Speaking of a missing file would mislead, since
            // the store is there and only its folder cannot be written.
            const std::string message = error.what();
            std::fprintf(stderr, "%s\n", message.c_str());
            ::_exit(message.find("the folder " + folder.string() + " is read-only") != std::string::npos &&
                            message.find("No such file") == std::string::npos
                        ? 0
                        : 1);
        }
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
}

}  // namespace messages
