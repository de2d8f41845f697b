#include "core/HelpPoolObject.h"

namespace volley {

void HelpPoolObject::Started() {
    StartRoutine(SetInActiveMode());
}

platform::Routine HelpPoolObject::SetInActiveMode() {
    co_await platform::WaitSeconds{_inActiveTime};
    _disableMode = true;
}

void HelpPoolObject::Disabled() {
    if (!_disableMode) return;
    // A subscriber may unsubscribe while being told; tell a copy of the list.
    std::vector<OnInActive> subscribers = InActive;
    for (auto& subscriber : subscribers) subscriber(*this);
}

}  // namespace volley
