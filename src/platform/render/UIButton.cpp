#include "platform/render/UIButton.h"

namespace platform {

void UIButton::AddClickHandler(std::function<void()> handler) {
    if (handler) handlers_.push_back(std::move(handler));
}

bool UIButton::Click() {
    if (!IsLive() || !interactable) return false;
    // A handler may add handlers, or hide or destroy this button: run the ones registered now,
    // from a copy.
    const std::vector<std::function<void()>> handlers = handlers_;
    for (const auto& handler : handlers) handler();
    return true;
}

}  // namespace platform
