/*
 * Checks that a screen can be read and used by finger, by walking the scene's UI elements in draw
 * order. Each element must lie on the screen, each label must be large enough, and each button
 * must be big enough to touch. Buttons that a press at their middle reaches are gathered on the
 * way and then compared in pairs for the space between them. Failures are gtest expectations, so
 * one pass reports them all.
 */
#include "support/LayoutCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIElementQuery.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"

namespace testing_support {

// Half a pixel of slack absorbs rounding: an edge at -0.5 still counts as inside a screen that
// starts at 0, one at -0.6 does not.
bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
           b.min.y < a.max.y - 0.5f;
}

// The larger of the two axis distances, not the diagonal: 30 px apart across and 10 px down gives
// 30. It is negative only when the rectangles overlap on both axes.
float Gap(const platform::Rect& a, const platform::Rect& b) {
    const float x = std::max(b.min.x - a.max.x, a.min.x - b.max.x);
    const float y = std::max(b.min.y - a.max.y, a.min.y - b.max.y);
    return std::max(x, y);
}

LayoutSeen ExpectReadableLayout(const platform::Scene& scene, int width, int height) {
    const platform::Rect screen{{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}};
    LayoutSeen seen;
    for (platform::UIElement* element : platform::UIElementQuery::InDrawOrder(scene)) {
        const std::string& name = element->Owner().Name();
        ++seen.elements;
        EXPECT_TRUE(Inside(element->ScreenRect(), screen)) << name << " leaves the screen";
        if (auto* text = dynamic_cast<platform::UIText*>(element); text && !text->text.empty()) {
            ++seen.labels;
            EXPECT_GE(text->ScreenFontSize(), 20.0f) << "label " << name << " is too small to read";
        }
        auto* button = element->Owner().GetComponent<platform::UIButton>();
        // An object may carry several UI elements; only the one GetComponent returns stands for
        // the button, so it is counted and measured once.
        if (!button || element->Owner().GetComponent<platform::UIElement>() != element) continue;
        ++seen.buttons;
        const platform::Rect rect = element->ScreenRect();
        // The least size grows with the screen's width, for height as well as width: twice the
        // width asks for twice the pixels.
        EXPECT_GE(rect.max.y - rect.min.y, kFingerCssPixels * width / kPhoneCssWidth - 0.5f)
            << "button " << name << " is a small touch target (" << rect.max.y - rect.min.y << " px high)";
        EXPECT_GE(rect.max.x - rect.min.x, kFingerCssPixels * width / kPhoneCssWidth - 0.5f)
            << "button " << name << " is a narrow touch target (" << rect.max.x - rect.min.x << " px wide)";
        if (platform::UISystem::ButtonAt(scene, (rect.min + rect.max) * 0.5f) == button) {
            seen.reachable.emplace_back(name, rect);
        } else {
            // A covered button is reported to the caller, not failed, and stays out of the spacing
            // check.
            seen.covered.push_back(name);
        }
    }
    EXPECT_GT(seen.labels, 0) << "nothing to read on the screen";
    for (std::size_t i = 0; i < seen.reachable.size(); ++i) {
        // Starting at i + 1 compares each pair once: 4 buttons make 6 pairs.
        for (std::size_t j = i + 1; j < seen.reachable.size(); ++j) {
            const float gap = Gap(seen.reachable[i].second, seen.reachable[j].second);
            EXPECT_GE(gap, kFingerGapCssPixels * width / kPhoneCssWidth - 0.5f)
                << seen.reachable[i].first << " and " << seen.reachable[j].first << " stand " << gap
                << " px apart, too close for a finger";
        }
    }
    return seen;
}

}  // namespace testing_support
