// The window's early start: when D-Bus would launch a bus of its own, when Xlib would read the
// locale's compose table, and where the GL driver that loads ahead of the window is looked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/render/DisplayStart.h"

namespace platform {
namespace {

// One machine as the check sees it. A name left out of the map is an unset variable, which differs
// from a name mapped to an empty string.
struct BusCase {
    const char* name;
    std::map<std::string, std::string> environment;
    /// Paths that exist.
    std::vector<std::string> present;
    bool missing;
};

class SessionBus : public testing::TestWithParam<BusCase> {};

// The variables and the file system are passed in as functions, so the result does not depend on
// the session the tests run in.
TEST_P(SessionBus, IsMissingOnlyWhereNoAddressAndNoSocketTellWhereItIs) {
    const BusCase& c = GetParam();
    // Answers as getenv does, with null for an unset name. The returned pointer refers to the
    // string inside the test parameter, which outlives the call.
    const auto variable = [&](const char* name) -> const char* {
        auto it = c.environment.find(name);
        return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    // Compares whole paths: a listed folder does not make a file in it exist, so the socket itself
    // has to be listed.
    const auto exists = [&](const std::filesystem::path& path) {
        for (const std::string& p : c.present)
            if (path == p) return true;
        return false;
    };
    EXPECT_EQ(DisplayStart::SessionBusMissing(variable, exists), c.missing);
}

// An address settles it without any socket. In EmptyRuntimeFolder a file "bus" is present because
// joining an empty folder with "bus" gives that relative path; it must not pass for the session's
// socket.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionBus,
    testing::Values(
        BusCase{"NothingSet", {}, {}, true},
        BusCase{"AddressSet", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"}}, {}, false},
        BusCase{"EmptyAddressIsNone", {{"DBUS_SESSION_BUS_ADDRESS", ""}}, {}, true},
        BusCase{
            "SocketInRuntimeFolder", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, {"/run/user/1000/bus"}, false},
        BusCase{
            "RuntimeFolderWithoutSocket", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, {"/run/user/1000"}, true},
        BusCase{"EmptyRuntimeFolder", {{"XDG_RUNTIME_DIR", ""}}, {"bus"}, true}),
    [](const testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

struct ComposeCase {
    const char* name;
    const char* file;  // XCOMPOSEFILE, or nullptr when unset
    bool unnamed;
};

class ComposeTable : public testing::TestWithParam<ComposeCase> {};

// Every name but XCOMPOSEFILE reads as unset, so the answer can rest on that variable alone.
TEST_P(ComposeTable, IsUnnamedOnlyWhereThePlayerNamesNone) {
    const ComposeCase& c = GetParam();
    const auto variable = [&](const char* name) -> const char* {
        return std::string(name) == "XCOMPOSEFILE" ? c.file : nullptr;
    };
    EXPECT_EQ(DisplayStart::ComposeTableUnnamed(variable), c.unnamed);
}

// An empty value counts the same as an unset one.
INSTANTIATE_TEST_SUITE_P(Cases, ComposeTable,
                         testing::Values(ComposeCase{"Unset", nullptr, true}, ComposeCase{"Empty", "", true},
                                         ComposeCase{"PlayersOwn", "/home/player/.XCompose", false}),
                         [](const testing::TestParamInfo<ComposeCase>& info) {
                             // The returned text becomes part of the test's name, so it has to be
                             // unique within the suite and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

struct DeviceCase {
    const char* name;
    std::vector<std::string> present;
    bool softwareOnly;
};

class GpuDevices : public testing::TestWithParam<DeviceCase> {};

// The result is true when none of the device paths asked for is found.
TEST_P(GpuDevices, LeaveGlToTheSoftwareRasteriserOnlyWhereThereAreNone) {
    const DeviceCase& c = GetParam();
    const auto exists = [&](const std::filesystem::path& path) {
        return std::find(c.present.begin(), c.present.end(), path.string()) != c.present.end();
    };
    EXPECT_EQ(DisplayStart::SoftwareGlOnly(exists), c.softwareOnly);
}

// Either kind of device is enough on its own to make the answer false. The last case shows that
// other entries under /dev, a framebuffer among them, do not count.
INSTANTIATE_TEST_SUITE_P(Cases, GpuDevices,
                         testing::Values(DeviceCase{"None", {}, true},
                                         DeviceCase{"DirectRendering", {"/dev/dri"}, false},
                                         DeviceCase{"Nvidia", {"/dev/nvidia0"}, false},
                                         DeviceCase{"OtherDevicesOnly", {"/dev/null", "/dev/fb0"}, true}),
                         [](const testing::TestParamInfo<DeviceCase>& info) {
                             return std::string(info.param.name);
                         });

// The inputs are the GL library's path and a colon-separated list of driver folders, empty when
// there is none. The expected driver path is empty when no folder can be worked out.
struct DriverCase {
    const char* name;
    const char* library;
    const char* driversPath;
    const char* driver;
};

class SoftwareDriver : public testing::TestWithParam<DriverCase> {};

TEST_P(SoftwareDriver, IsInTheFolderMesaSearchesFirst) {
    const DriverCase& c = GetParam();
    EXPECT_EQ(DisplayStart::SoftwareDriver(c.library, c.driversPath), std::filesystem::path(c.driver));
}

// A given list wins over the library's own folder, and only its first entry is used:
// "/opt/mesa/dri:/usr/lib/dri" gives /opt/mesa/dri. Without a list the driver is looked for in
// "dri" beside the library. A bare library name has no folder to start from, so the result is
// empty instead of a path relative to the working directory.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareDriver,
    testing::Values(DriverCase{"BesideTheLibrary", "/lib/x86_64-linux-gnu/libGL.so.1", "",
                               "/lib/x86_64-linux-gnu/dri/swrast_dri.so"},
                    DriverCase{"DriversPathFirst", "/usr/lib/libGL.so.1", "/opt/mesa/dri:/usr/lib/dri",
                               "/opt/mesa/dri/swrast_dri.so"},
                    DriverCase{"DriversPathOfOneFolder", "/usr/lib/libGL.so.1", "/opt/mesa/dri",
                               "/opt/mesa/dri/swrast_dri.so"},
                    DriverCase{"LibraryWithoutFolder", "libGL.so.1", "", ""}),
    [](const testing::TestParamInfo<DriverCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
