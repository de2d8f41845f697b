#pragma once
// Attached by the pool to every copy it makes: reports the copy's deactivation back to the pool,
// once a grace period after the copy first started has passed.

#include <functional>
#include <vector>

#include "core/PoolID.h"
#include "platform/engine/Component.h"

namespace volley {

class HelpPoolObject : public platform::ComponentOf<HelpPoolObject> {
public:
    using OnInActive = std::function<void(HelpPoolObject&)>;

    HelpPoolObject() = default;
    /// A copy reports to nobody: subscriptions belong to the copy the pool made.
    HelpPoolObject(const HelpPoolObject& other)
        : ComponentOf(other), Type(other.Type), _inActiveTime(other._inActiveTime) {}

    PoolID Type = PoolID::Block;

    void Subscribe(OnInActive subscriber) { InActive.push_back(std::move(subscriber)); }
    void UnsubscribeAll() { InActive.clear(); }
    bool IsArmed() const { return _disableMode; }

protected:
    void Started() override;
    void Disabled() override;

private:
    platform::Routine SetInActiveMode();

    float _inActiveTime = 0.1f;
    bool _disableMode = false;
    std::vector<OnInActive> InActive;
};

}  // namespace volley
