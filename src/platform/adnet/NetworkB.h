#pragma once
// Advert network B: rewarded videos by placement, with a show result, and a default full-screen
// advert. It loads its placements itself once initialised; handlers run on the main thread.

#include <string>

#include "platform/adnet/AdRequest.h"

namespace platform::adnet {

class NetworkB {
public:
    virtual ~NetworkB() = default;

    /// Whether the network can run on this device.
    virtual bool IsSupported() const = 0;
    virtual bool IsInitialized() const = 0;
    /// Starts the network for `gameId`; it then loads its placements on its own.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    /// A video of `placement` can be shown now.
    virtual bool IsReady(const std::string& placement) const = 0;
    /// Shows `placement`; `options.resultCallback` is called once when it ends (Failed when it
    /// cannot be shown at all).
    virtual void Show(const std::string& placement, const ShowOptions& options) = 0;
    /// Shows the default placement; nothing is reported back.
    virtual void Show() = 0;
};

}  // namespace platform::adnet
