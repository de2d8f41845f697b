#pragma once
// The advert networks of the device, as the platform provides them to the game: network A, network B
// and the running platform that decides between them. An engine subsystem: it lives for the run of
// the app (across scene loads), delivers the networks' completions and handlers in its frame step,
// and draws what they show above everything else.

#include <cstdint>

#include "platform/adnet/NetworkA.h"
#include "platform/adnet/NetworkB.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Subsystem.h"

namespace platform::adnet {

/// The platform the game believes it runs on (the advert side picks its network by it).
enum class RuntimePlatform : std::int32_t { Android = 0, Other = 1 };

class AdNetworks : public Subsystem {
public:
    /// The engine's advert networks, or nullptr when it has none (no advert is ever shown then).
    /// Implementations are added to the engine as this type: AddSubsystem<AdNetworks>(...).
    static AdNetworks* Of(const Engine& engine) { return engine.Get<AdNetworks>(); }

    virtual RuntimePlatform Platform() const = 0;
    virtual NetworkA& A() = 0;
    virtual NetworkB& B() = 0;
};

}  // namespace platform::adnet
