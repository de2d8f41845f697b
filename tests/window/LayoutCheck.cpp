/*
 * Walks a scene's UI elements once in draw order, testing labels and buttons against the screen,
 * then compares the collected buttons pair by pair. Covered buttons still get the bounds and
 * height checks, but only those that a press at their centre reaches go into the overlap check and
 * the returned list. The checks are EXPECTs, so a failure is recorded and the walk goes on.
 */
#include "window/LayoutCheck.h"

#include <gtest/gtest.h>

#include "platform/render/UIButton.h"
#include "platform/render/UIElementQuery.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"

namespace window_tests {

bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    // Buttons that share an edge pass: with a ending at x = 100 and b starting at 99.5, 99.5 <
    // 99.5 is false.
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
           b.min.y < a.max.y - 0.5f;
}

std::vector<NamedRect> ExpectReadableLayout(const platform::Scene& scene, int width, int height) {
    const platform::Rect screen{{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}};
    std::vector<NamedRect> buttons;
    int texts = 0;
    for (platform::UIElement* element : platform::UIElementQuery::InDrawOrder(scene)) {
        const std::string& name = element->Owner().Name();
        if (auto* text = dynamic_cast<platform::UIText*>(element); text && !text->text.empty()) {
            ++texts;
            EXPECT_TRUE(Inside(text->ScreenRect(), screen)) << "label " << name << " leaves the screen";
            EXPECT_GE(text->ScreenFontSize(), 20.0f) << "label " << name << " is too small to read";
        }
        auto* button = element->Owner().GetComponent<platform::UIButton>();
        // An object may carry several elements; taking only the one GetComponent returns keeps its
        // button from being listed twice and then overlapping itself.
        if (!button || element->Owner().GetComponent<platform::UIElement>() != element) continue;
        const platform::Rect rect = element->ScreenRect();
        EXPECT_TRUE(Inside(rect, screen)) << "button " << name << " leaves the screen";
        // The minimum scales with the width: at 720 pixels it is 120 * 720 / 1080 = 80, less half
        // a pixel for rounding.
        EXPECT_GE(rect.max.y - rect.min.y, 120.0f * width / 1080.0f - 0.5f)
            << "button " << name << " is a small touch target";
        // A button under a panel's dim is covered: it is not one of this layer's.
        if (platform::UISystem::ButtonAt(scene, (rect.min + rect.max) * 0.5f) == button) {
            buttons.emplace_back(name, rect);
        }
    }
    // Without this, a scene that shows no text would pass every label check.
    EXPECT_GT(texts, 0) << "nothing to read on the screen";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(Overlap(buttons[i].second, buttons[j].second))
                << buttons[i].first << " overlaps " << buttons[j].first;
        }
    }
    return buttons;
}

}  // namespace window_tests
