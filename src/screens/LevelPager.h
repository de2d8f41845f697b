#pragma once
// Shows one page of the level select screen's buttons at a time: the previous and next controls
// and a horizontal swipe across the screen turn the pages, and a label says which page of how many
// is shown. The pages are the children of `pages`; the first one shows at the start.

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace platform {
class SceneObject;
class UIButton;
class UIText;
}  // namespace platform

namespace volley {

class LevelPager : public platform::ComponentOf<LevelPager> {
public:
    /// A swipe turns a page when it moves this share of the screen's width sideways, more than it
    /// moves up or down.
    static constexpr float kSwipeShare = 0.12f;

    /// The container of the pages; not owned.
    platform::SceneObject* pages = nullptr;
    /// "1 / 2"; not owned, may be null.
    platform::UIText* pageLabel = nullptr;
    /// Greyed out on the first and on the last page; not owned, may be null.
    platform::UIButton* previousButton = nullptr;
    platform::UIButton* nextButton = nullptr;

    int PageShown() const { return shown_; }
    int PageCount() const;
    /// Shows page `page` (clamped to the pages there are) and hides the others.
    void ShowPage(int page);
    void NextPage() { ShowPage(shown_ + 1); }
    void PreviousPage() { ShowPage(shown_ - 1); }

protected:
    void Started() override;
    /// Watches the pointer for a swipe.
    void Frame() override;

private:
    int shown_ = 0;
    bool tracking_ = false;
    platform::Vec2 pressedAt_;
};

}  // namespace volley
