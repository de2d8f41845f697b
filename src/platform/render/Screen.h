#pragma once
// The size of the screen (the window or the phone's display) in pixels. The backend sets it at start
// and when the window changes; headless runs keep the default portrait 1080 x 1920.

#include "platform/engine/Subsystem.h"
#include "platform/engine/Vec2.h"

namespace platform {

class Screen : public Subsystem {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    /// The engine's Screen, added first (at the default size) if it has none. Call while setting
    /// up, not inside a frame.
    static Screen& Install(Engine& engine);
    /// The screen size of `engine` in pixels, or the default size when it has no Screen.
    static Vec2 SizeOf(const Engine& engine);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Sets the size; a width or height below 1 counts as 1.
    void SetSize(int width, int height);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace platform
