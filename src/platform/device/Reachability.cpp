#include "platform/device/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

std::optional<bool>& ForcedSlot() {
    static std::optional<bool> forced;
    return forced;
}

std::function<bool()>& SensorSlot() {
    static std::function<bool()> sensor;
    return sensor;
}

unsigned& ForcedReturns() {
    static unsigned returns = 0;
    return returns;
}

/// The browser's `online` events so far (0 outside a page); the listener is added at the first call.
unsigned BrowserReturns() {
#ifdef __EMSCRIPTEN__
    return static_cast<unsigned>(EM_ASM_INT({
        if (typeof window == "undefined" || typeof window.addEventListener != "function") return 0;
        if (!Module.volleyOnline) {
            Module.volleyOnline = {returns : 0};
            window.addEventListener(
                "online", function() { Module.volleyOnline.returns++; });
        }
        return Module.volleyOnline.returns;
    }));
#else
    return 0;
#endif
}

/// getifaddrs gives one entry per address (and one for the link itself); merge them by name.
Reachability::Interface& EntryFor(std::vector<Reachability::Interface>& list, const char* name) {
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& i) { return i.name == name; });
    if (found != list.end()) return *found;
    Reachability::Interface entry;
    entry.name = name;
    list.push_back(entry);
    return list.back();
}

}  // namespace

bool Reachability::IsReachable() {
    if (ForcedSlot()) return *ForcedSlot();
    return Sensed();
}

bool Reachability::Sensed() {
    if (SensorSlot()) return SensorSlot()();
#ifdef __EMSCRIPTEN__
    // A page sees none of the device's interfaces, but its browser knows whether it is online.
    // Without a browser (the tests under node) the answer is the system's, as elsewhere. (Loose
    // comparisons in the script: the formatter would split a strict one.)
    const int browser = EM_ASM_INT({
        if (typeof navigator == "undefined" || typeof navigator.onLine != "boolean") return -1;
        return navigator.onLine ? 1 : 0;
    });
    if (browser >= 0) return browser == 1;
#endif
    return ThroughAny(SystemInterfaces());
}

void Reachability::SenseWith(std::function<bool()> sensor) {
    SensorSlot() = std::move(sensor);
}

void Reachability::Force(std::optional<bool> reachable) {
    if (ForcedSlot() == false && reachable == true) ++ForcedReturns();
    ForcedSlot() = reachable;
}

unsigned Reachability::Returns() {
    // A forced answer is the whole story: the browser's events would come at moments that a
    // replay, which forces the answers it recorded, does not see.
    if (ForcedSlot()) return ForcedReturns();
    return ForcedReturns() + BrowserReturns();
}

std::optional<bool> Reachability::Forced() {
    return ForcedSlot();
}

bool Reachability::ThroughAny(const std::vector<Interface>& interfaces) {
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [](const Interface& i) { return i.up && i.running && !i.loopback && i.hasAddress; });
}

std::vector<Reachability::Interface> Reachability::SystemInterfaces() {
    std::vector<Interface> interfaces;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return interfaces;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name == nullptr) continue;
        Interface& i = EntryFor(interfaces, entry->ifa_name);
        i.up = i.up || (entry->ifa_flags & IFF_UP) != 0;
        i.running = i.running || (entry->ifa_flags & IFF_RUNNING) != 0;
        i.loopback = i.loopback || (entry->ifa_flags & IFF_LOOPBACK) != 0;
        const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        i.hasAddress = i.hasAddress || family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return interfaces;
}

}  // namespace platform
