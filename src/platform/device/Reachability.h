#pragma once
// Whether the network can be reached: the device has a working network interface other than the
// loopback one. Nothing is sent; no connection is attempted. Tests and headless runs force an answer.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Reachability {
public:
    /// What the system says about one network interface.
    struct Interface {
        std::string name;
        bool up = false;          // switched on
        bool running = false;     // its link works
        bool loopback = false;    // the device talking to itself
        bool hasAddress = false;  // holds an IPv4 or IPv6 address
    };

    /// The forced answer when one is set, otherwise ThroughAny(SystemInterfaces()); in a browser
    /// page, whose interfaces are hidden from it, the browser's own online flag (navigator.onLine).
    static bool IsReachable();
    /// What the system (or the browser) says, whatever answer is forced; the sensor's answer when
    /// one is set (SenseWith).
    static bool Sensed();
    /// Asks `sensor` in place of the system and the browser from now on, so that a test can have
    /// the network go and come back while a run follows it; an empty one asks the system again.
    /// Main thread only.
    static void SenseWith(std::function<bool()> sensor);
    /// Forces the answer of IsReachable (tests, headless runs); std::nullopt asks the system again.
    /// Main thread only.
    static void Force(std::optional<bool> reachable);
    static std::optional<bool> Forced();
    /// How many times the network has come back in this run: the forced answer's turns from
    /// unreachable to reachable and, while no answer is forced, in a browser page the browser's
    /// `online` events. What failed offline can try again when it grows; the system's interfaces
    /// are not watched (a desktop retries on a timer). Main thread only; cheap enough for every
    /// frame.
    static unsigned Returns();

    /// True when one of `interfaces` is up, running, not loopback and holds an address.
    static bool ThroughAny(const std::vector<Interface>& interfaces);
    /// The system's network interfaces, one entry per name (empty when the system cannot say).
    static std::vector<Interface> SystemInterfaces();
};

}  // namespace platform
