/*
 * Keeps one screen size per engine and answers even where none was installed: SizeOf then gives
 * the default size, while SetSize needs a Screen that Install has returned and holds both sides at
 * 1 or more.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Engine.h"

namespace platform {

Screen& Screen::Install(Engine& engine) {
    if (Screen* existing = engine.Get<Screen>()) return *existing;
    return engine.AddSubsystem(std::make_unique<Screen>());
}

Vec2 Screen::SizeOf(const Engine& engine) {
    if (const Screen* screen = engine.Get<Screen>()) return screen->Size();
    return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0; the camera's aspect must stay finite.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

}  // namespace platform
