// The app's data folder, its files read with a bound and replaced whole, and the packaged files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "platform/files/DataFile.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/PackagedResources.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using persistence_test::ReadBytes;
using persistence_test::WriteBytes;
using platform::DataFile;
using platform::DataFileError;
using platform::DataFolder;
using platform::FileReplacement;
using platform::PackagedResources;

// A null pointer stands for an unset variable, which is a different case from an empty one.
struct DefaultCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;  // nullptr: no folder can be found
};

TEST(DataFolderTest, DefaultFollowsXdgThenHome) {
    // An empty or relative XDG_DATA_HOME is passed over in favour of HOME, and a relative HOME is
    // no help either. The trailing slash in "/data/me/" must not lead to a doubled separator in
    // the result.
    const std::vector<DefaultCase> cases = {
        {"/data/me", "/home/me", "/data/me/volley"},
        {"/data/me/", "/home/me", "/data/me/volley"},
        {nullptr, "/home/me", "/home/me/.local/share/volley"},
        {"", "/home/me", "/home/me/.local/share/volley"},
        {"relative/data", "/home/me", "/home/me/.local/share/volley"},
        {nullptr, "relative", nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const DefaultCase& c : cases) {
        // A std::string cannot be made from a null pointer, so unset variables get a text of their
        // own in the trace.
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        if (c.expected) {
            EXPECT_EQ(DataFolder::DefaultPath(c.xdgDataHome, c.home), fs::path(c.expected));
        } else {
            EXPECT_THROW(DataFolder::DefaultPath(c.xdgDataHome, c.home), platform::DataFolderError);
        }
    }
}

/// Sets an environment variable while it lives.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const std::string& value) : name_(name) {
        // The old value is copied, because the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentValue() {
        // An empty optional means the variable did not exist. It is then removed, since setting it
        // to "" would leave a different environment.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderTest, TheDefaultFolderIsCreatedWhenMissing) {
    testing_support::TempDir dir;
    const fs::path previous = DataFolder::Override();
    // An override would win over the environment, so it is cleared to make Path() work out the
    // default.
    DataFolder::SetOverride({});
    // Declared after `dir`, so the variable is restored before the temporary folder goes. Neither
    // "share" nor "volley" exists yet, and Path() has to create both.
    EnvironmentValue xdg("XDG_DATA_HOME", (dir / "share").string());
    EXPECT_EQ(DataFolder::Path(), dir / "share" / "volley");
    EXPECT_TRUE(fs::is_directory(dir / "share" / "volley"));
    // The override is shared by the whole process. The EXPECT checks above carry on after a
    // failure, so this line is still reached, which an ASSERT would prevent.
    DataFolder::SetOverride(previous);
}

TEST(DataFolderTest, AnOverrideWins) {
    testing_support::TempDir dir;
    const fs::path previous = DataFolder::Override();
    // Neither "a" nor "b" exists, so the missing parents of an override are created too.
    DataFolder::SetOverride(dir.Path().string() + "/a/b/");
    EXPECT_EQ(DataFolder::Path().string(), (dir / "a" / "b").string()) << "no trailing separator";
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));

    // A plain file stands where the folder should be, so no folder can be made there and Path()
    // has to throw.
    WriteBytes(dir / "file", "x");
    DataFolder::SetOverride(dir / "file");
    EXPECT_THROW(DataFolder::Path(), platform::DataFolderError);
    DataFolder::SetOverride(previous);
}

class PackagedResourcesTest : public ::testing::Test {
protected:
    // The old root is saved in the initialiser list, before the body replaces it.
    PackagedResourcesTest() : previous_(PackagedResources::Root()) {
        PackagedResources::SetRoot(assets_.Path());
    }
    // The root is restored while assets_ still exists, as members are destroyed after this body.
    ~PackagedResourcesTest() override { PackagedResources::SetRoot(previous_); }

    void Add(const std::string& file, const std::string& text) {
        const fs::path path = assets_ / "resources" / file;
        fs::create_directories(path.parent_path());
        WriteBytes(path, text);
    }

    testing_support::TempDir assets_;
    fs::path previous_;
};

TEST_F(PackagedResourcesTest, NamesStayInsideTheResourcesFolder) {
    // Dots are refused only when they make up a whole part of the name, so "..x" and "x.." are
    // ordinary names.
    for (const char* good : {"Base", "Effect/AllClearEffect", "a.b/c-d_e", "..x", "x.."}) {
        EXPECT_TRUE(PackagedResources::IsValidName(good)) << good;
    }
    // Names such as "a/./b" and "a//b" would stay inside the folder but are refused all the same,
    // as are empty parts at the end.
    for (const std::string& bad :
         std::vector<std::string>{"", "/etc/passwd", "../Base", "a/../../b", "a/./b", ".", "a//b", "a/",
                                  "a\\b", std::string("a\0b", 3)}) {
        EXPECT_FALSE(PackagedResources::IsValidName(bad)) << bad;
        EXPECT_THROW(PackagedResources::LoadText(bad), platform::ResourceError) << bad;
    }
}

TEST_F(PackagedResourcesTest, AResourceIsItsXmlOrElseItsTxtFile) {
    Add("Levels/One.xml", "\xEF\xBB\xBF<xml/>");
    Add("Levels/One.txt", "the txt");
    Add("Levels/Two.txt", "two");
    // With both files present the .xml one wins, and its byte order mark comes back untouched, so
    // removing it is left to the reader of the text.
    EXPECT_EQ(PackagedResources::LoadText("Levels/One"), "\xEF\xBB\xBF<xml/>");
    EXPECT_EQ(PackagedResources::LoadText("Levels/Two"), "two");
    // Find returns the path with links resolved, so the expected path is resolved too, in case the
    // temporary folder itself is reached through a link.
    EXPECT_EQ(PackagedResources::Find("Levels/Two"),
              fs::canonical(assets_ / "resources" / "Levels" / "Two.txt"));
    // Find answers with an empty path where LoadText throws.
    EXPECT_TRUE(PackagedResources::Find("Levels/Three").empty());
    EXPECT_THROW(PackagedResources::LoadText("Levels/Three"), platform::ResourceError);
    // "Levels" is a folder, and there is neither a Levels.xml nor a Levels.txt beside it.
    EXPECT_THROW(PackagedResources::LoadText("Levels"), platform::ResourceError);
}

TEST_F(PackagedResourcesTest, OnlyTextIsLoaded) {
    // Each of the first five files breaks one rule: a NUL byte, a lead byte with nothing after it,
    // a two-byte form of the one-byte character "/", the surrogate U+D800, and a three-byte
    // character missing its last byte. The sixth holds valid characters of one to four bytes, so
    // the check must not refuse everything outside ASCII.
    Add("Nul.txt", std::string("a\0b", 3));
    Add("Latin1.txt", "caf\xE9");
    Add("Overlong.txt", "\xC0\xAF");
    Add("Surrogate.txt", "\xED\xA0\x80");
    Add("Cut.txt", "\xE2\x82");
    Add("Fine.txt", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2");
    for (const char* bad : {"Nul", "Latin1", "Overlong", "Surrogate", "Cut"}) {
        EXPECT_THROW(PackagedResources::LoadText(bad), platform::ResourceError) << bad;
    }
    EXPECT_EQ(PackagedResources::LoadText("Fine"), "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2");
}

TEST_F(PackagedResourcesTest, ALinkOutOfTheResourcesFolderIsNotFollowed) {
    testing_support::TempDir outside;
    WriteBytes(outside / "Secret.txt", "secret");
    fs::create_directories(assets_ / "resources");
    // The name itself is valid and the link leads to readable text, so the refusal can only come
    // from where the link ends.
    fs::create_symlink(outside / "Secret.txt", assets_ / "resources" / "Secret.txt");
    EXPECT_THROW(PackagedResources::LoadText("Secret"), platform::ResourceError);
}

/// The message of the DataFileError that `read` throws, or "" when it throws none.
template <class Read>
std::string ErrorOf(Read read) {
    try {
        read();
    } catch (const DataFileError& error) {
        return error.what();
    }
    // Other exception types are not caught and fail the test by themselves. Callers compare with a
    // message that is not empty, so "" counts as a failure.
    return "";
}

struct BoundedCase {
    const char* name;
    std::function<void(const fs::path&)> make;  // puts something at the file's path
    std::string error;                          // what() after the path; empty: reads "12345678"
};

TEST(DataFileTest, ReadsAWholeFileOnlyWithinItsBound) {
    persistence_test::TempDataFolder folder;
    // The bound is 8 bytes and is inclusive: 8 bytes are read, 9 are refused. The pipe has no
    // writer, so an ordinary blocking open for reading would hang the test instead of failing it.
    const std::vector<BoundedCase> cases = {
        {"exactly the bound", [](const fs::path& p) { WriteBytes(p, "12345678"); }, ""},
        {"one byte more", [](const fs::path& p) { WriteBytes(p, "123456789"); }, ": larger than 8 bytes"},
        {"missing", [](const fs::path&) {}, ": cannot open: No such file or directory"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, ": not a file"},
        {"a pipe, which must not block", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         ": not a file"},
    };
    for (const BoundedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("Data.xml");
        // Removes a folder or pipe as well as a file, so each case starts with nothing at the
        // path.
        fs::remove_all(path);
        c.make(path);
        if (c.error.empty()) {
            EXPECT_EQ(DataFile::Read("Data.xml", 8), "12345678");
        } else {
            EXPECT_EQ(ErrorOf([] { DataFile::Read("Data.xml", 8); }), path + c.error);
        }
    }
}

TEST(DataFileTest, NamesStayDirectlyInTheDataFolder) {
    persistence_test::TempDataFolder folder;
    EXPECT_EQ(DataFile::PathOf("SavedLevel.xml"), folder.File("SavedLevel.xml"));
    for (const std::string& bad :
         std::vector<std::string>{"", ".", "..", "a/b", "../x", "a\\b", std::string("a\0b", 3)}) {
        // what() ends at a NUL character, so the NUL case compares up to it.
        const std::string message = "not a data file name: \"" + bad + "\"";
        // Without a NUL, find returns npos and substr keeps the whole message. For the name with a
        // NUL the comparison stops after the "a".
        EXPECT_EQ(ErrorOf([&] { DataFile::PathOf(bad); }), message.substr(0, message.find('\0')));
        EXPECT_THROW(DataFile::Read(bad, 8), DataFileError);
    }
    fs::create_directories(folder.Path() / "Levels");
    WriteBytes(folder.Path() / "Levels" / "Start.xml", "x");
    // Exists accepts a name in a subfolder, which PathOf refuses above.
    EXPECT_TRUE(DataFile::Exists("Levels/Start.xml"));
    EXPECT_FALSE(DataFile::Exists("Levels"));
    // This path leads back to the file that exists, so the answer is false because of the ".." and
    // not because nothing is there.
    EXPECT_FALSE(DataFile::Exists("../" + folder.Path().filename().string() + "/Levels/Start.xml"));
}

/// The temporary files of `name` left in `folder`.
int TempFilesOf(const fs::path& folder, const std::string& name) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().rfind(FileReplacement::TempPrefix(name), 0) == 0;
    return count;
}

TEST(FileReplacementTest, ACommitReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    persistence_test::TempDataFolder folder;
    const fs::path file = folder.Path() / "Data.xml";
    // The old text is longer on purpose: writing "new" over it in place would leave the old tail
    // behind.
    WriteBytes(file, "old content, longer than the new");
    {
        FileReplacement replacement("Data.xml");
        EXPECT_EQ(replacement.Target(), file.string());
        // The temporary file exists from construction on, before there is any content to commit.
        EXPECT_EQ(TempFilesOf(folder.Path(), "Data.xml"), 1);
        EXPECT_EQ(ReadBytes(file), "old content, longer than the new") << "untouched until the commit";
        replacement.Commit("new");
    }
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(TempFilesOf(folder.Path(), "Data.xml"), 0);
}

TEST(FileReplacementTest, AnAbandonedReplacementLeavesTheFileAsItWas) {
    persistence_test::TempDataFolder folder;
    const fs::path file = folder.Path() / "Data.xml";
    WriteBytes(file, "old");
    { FileReplacement replacement("Data.xml"); }
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(TempFilesOf(folder.Path(), "Data.xml"), 0);
}

TEST(FileReplacementTest, CommitIfAbsentNeverReplacesAFile) {
    persistence_test::TempDataFolder folder;
    const fs::path file = folder.Path() / "Data.xml";
    // Each replacement is a temporary object that is gone at the end of its statement, so the
    // second starts after the first has cleaned up. A file already there gives false and not an
    // exception.
    EXPECT_TRUE(FileReplacement("Data.xml").CommitIfAbsent("first"));
    EXPECT_FALSE(FileReplacement("Data.xml").CommitIfAbsent("second"));
    EXPECT_EQ(ReadBytes(file), "first");
    EXPECT_EQ(TempFilesOf(folder.Path(), "Data.xml"), 0);
}

TEST_F(PackagedResourcesTest, LoadFileReadsAPackagedFileWithinItsBound) {
    const fs::path config = assets_ / "config";
    fs::create_directories(config);
    WriteBytes(config / "Small.json", "{}");
    // One byte above the bound of 64 used below.
    WriteBytes(config / "Large.json", std::string(65, ' '));
    EXPECT_EQ(PackagedResources::LoadFile(config, "Small.json", 64), "{}");
    try {
        PackagedResources::LoadFile(config, "Large.json", 64);
        ADD_FAILURE() << "read a file above its bound";
    } catch (const platform::ResourceTooLarge& error) {
        EXPECT_EQ(std::string(error.what()),
                  "the packaged file " + (config / "Large.json").string() + " is larger than 64 bytes");
    }
    EXPECT_THROW(PackagedResources::LoadFile(config, "Missing.json", 64), platform::ResourceError);
    // The path leads back to a file that was read a moment ago, so it is the name that is refused.
    EXPECT_THROW(PackagedResources::LoadFile(config, "../config/Small.json", 64), platform::ResourceError);
    fs::create_directory(config / "Folder.json");
    EXPECT_THROW(PackagedResources::LoadFile(config, "Folder.json", 64), platform::ResourceError);
}

TEST(PackagedResourcesRootTest, WithoutARootNothingIsFound) {
    const fs::path previous = PackagedResources::Root();
    // An empty path clears the root for the whole process, so the previous one is put back below
    // for later tests.
    PackagedResources::SetRoot({});
    EXPECT_THROW(PackagedResources::LoadText("Base"), platform::ResourceError);
    PackagedResources::SetRoot(previous);
}

}  // namespace
