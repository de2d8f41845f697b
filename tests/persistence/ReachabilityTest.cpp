// The network reachability behind SaveData::IsHasInternet.
#include "platform/device/Reachability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::Reachability;
using Interface = Reachability::Interface;

// Checks which network interfaces count as a connection: one that is up and running, has an
// address and is not loopback. Invented interfaces test that rule by itself; the machine's own
// list and a forced answer, which belongs to no object, test what callers get.
Interface Make(bool up, bool running, bool loopback, bool hasAddress) {
    Interface i;
    i.name = loopback ? "lo" : "eth0";
    i.up = up;
    i.running = running;
    i.loopback = loopback;
    i.hasAddress = hasAddress;
    return i;
}

TEST(ReachabilityTest, OnlyAWorkingInterfaceOtherThanLoopbackCounts) {
    const Interface loopback = Make(true, true, true, true);
    EXPECT_FALSE(Reachability::ThroughAny({}));
    EXPECT_FALSE(Reachability::ThroughAny({loopback}));
    EXPECT_TRUE(Reachability::ThroughAny({loopback, Make(true, true, false, true)}));
    EXPECT_FALSE(Reachability::ThroughAny({loopback, Make(false, false, false, true)})) << "switched off";
    EXPECT_FALSE(Reachability::ThroughAny({loopback, Make(true, false, false, true)})) << "no link";
    EXPECT_FALSE(Reachability::ThroughAny({loopback, Make(true, true, false, false)})) << "no address";
}

TEST(ReachabilityTest, TheSystemListsItsLoopbackInterface) {
    const std::vector<Interface> interfaces = Reachability::SystemInterfaces();
    EXPECT_TRUE(std::any_of(interfaces.begin(), interfaces.end(),
                            [](const Interface& i) { return i.loopback && i.up; }));
    // The answer depends on the machine, so only the agreement between the two ways of asking is
    // checked.
    EXPECT_EQ(Reachability::IsReachable(), Reachability::ThroughAny(interfaces));
}

TEST(ReachabilityTest, AForcedAnswerWinsUntilCleared) {
    Reachability::Force(false);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::Force(true);
    EXPECT_TRUE(Reachability::IsReachable());
    // Clearing also keeps the forced answer from reaching later tests. What the system then
    // reports varies, so it is not compared.
    Reachability::Force(std::nullopt);
    EXPECT_FALSE(Reachability::Forced().has_value());
}

}  // namespace
