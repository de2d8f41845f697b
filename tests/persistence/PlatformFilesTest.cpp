// The app's data folder and the packaged text resources that the file store reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "platform/files/DataFolder.h"
#include "platform/files/PackagedResources.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using persistence_test::WriteBytes;
using platform::DataFolder;
using platform::PackagedResources;

struct DefaultCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;  // nullptr: no folder can be found
};

TEST(DataFolderTest, DefaultFollowsXdgThenHome) {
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
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentValue() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderTest, TheDefaultFolderIsCreatedWhenMissing) {
    testing_support::TempDir dir;
    const fs::path previous = DataFolder::Override();
    DataFolder::SetOverride({});
    EnvironmentValue xdg("XDG_DATA_HOME", (dir / "share").string());
    EXPECT_EQ(DataFolder::Path(), dir / "share" / "volley");
    EXPECT_TRUE(fs::is_directory(dir / "share" / "volley"));
    DataFolder::SetOverride(previous);
}

TEST(DataFolderTest, AnOverrideWins) {
    testing_support::TempDir dir;
    const fs::path previous = DataFolder::Override();
    DataFolder::SetOverride(dir.Path().string() + "/a/b/");
    EXPECT_EQ(DataFolder::Path().string(), (dir / "a" / "b").string()) << "no trailing separator";
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));

    WriteBytes(dir / "file", "x");
    DataFolder::SetOverride(dir / "file");
    EXPECT_THROW(DataFolder::Path(), platform::DataFolderError);
    DataFolder::SetOverride(previous);
}

class PackagedResourcesTest : public ::testing::Test {
protected:
    PackagedResourcesTest() : previous_(PackagedResources::Root()) {
        PackagedResources::SetRoot(assets_.Path());
    }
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
    for (const char* good : {"Base", "Effect/AllClearEffect", "a.b/c-d_e", "..x", "x.."}) {
        EXPECT_TRUE(PackagedResources::IsValidName(good)) << good;
    }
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
    EXPECT_EQ(PackagedResources::LoadText("Levels/One"), "\xEF\xBB\xBF<xml/>");
    EXPECT_EQ(PackagedResources::LoadText("Levels/Two"), "two");
    EXPECT_EQ(PackagedResources::Find("Levels/Two"),
              fs::canonical(assets_ / "resources" / "Levels" / "Two.txt"));
    EXPECT_TRUE(PackagedResources::Find("Levels/Three").empty());
    EXPECT_THROW(PackagedResources::LoadText("Levels/Three"), platform::ResourceError);
    EXPECT_THROW(PackagedResources::LoadText("Levels"), platform::ResourceError);
}

TEST_F(PackagedResourcesTest, OnlyTextIsLoaded) {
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
    fs::create_symlink(outside / "Secret.txt", assets_ / "resources" / "Secret.txt");
    EXPECT_THROW(PackagedResources::LoadText("Secret"), platform::ResourceError);
}

TEST(PackagedResourcesRootTest, WithoutARootNothingIsFound) {
    const fs::path previous = PackagedResources::Root();
    PackagedResources::SetRoot({});
    EXPECT_THROW(PackagedResources::LoadText("Base"), platform::ResourceError);
    PackagedResources::SetRoot(previous);
}

}  // namespace
