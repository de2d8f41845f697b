/*
 * Turns pages through ShowPage, which activates one child of the container and updates the label
 * and both controls to match. The controls' calls and the swipes seen in Frame all end there, so
 * shown_ and the screen stay in step. A swipe is judged from its press and the next event that is
 * not a press.
 */
#include "screens/LevelPager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"

namespace volley {

int LevelPager::PageCount() const {
    return pages ? pages->ChildCount() : 0;
}

void LevelPager::Started() {
    ShowPage(0);
}

void LevelPager::ShowPage(int page) {
    const int count = PageCount();
    if (count == 0) return;
    // Clamping lets callers pass shown_ plus or minus one unchecked: a swipe past the last page
    // shows the last page again.
    shown_ = std::clamp(page, 0, count - 1);
    for (int i = 0; i < count; ++i) pages->Child(i)->SetActive(i == shown_);
    if (pageLabel) pageLabel->text = std::to_string(shown_ + 1) + " / " + std::to_string(count);
    if (previousButton) previousButton->interactable = shown_ > 0;
    if (nextButton) nextButton->interactable = shown_ < count - 1;
}

void LevelPager::Frame() {
    const platform::Input* input = GetEngine().Get<platform::Input>();
    if (input == nullptr) return;
    for (const platform::PointerEvent& event : input->PointerEvents()) {
        if (event.kind == platform::PointerEventKind::Down) {
            tracking_ = true;
            pressedAt_ = event.position;
            continue;
        }
        if (!tracking_) continue;
        tracking_ = false;
        const platform::Vec2 moved = event.position - pressedAt_;
        const float needed = platform::Screen::SizeOf(GetEngine()).x * kSwipeShare;
        // On a screen 1000 wide about 120 are needed: a move of (-150, 40) turns the page, while
        // (-150, 160) is mostly vertical and does not.
        if (std::fabs(moved.x) < needed || std::fabs(moved.x) <= std::fabs(moved.y)) continue;
        // A finger moving left brings the next page in from the right.
        ShowPage(moved.x < 0.0f ? shown_ + 1 : shown_ - 1);
    }
}

}  // namespace volley
