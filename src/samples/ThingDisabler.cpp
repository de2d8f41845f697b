#include "samples/ThingDisabler.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "samples/Thing.h"
#include "samples/ThingRuntimeSet.h"

namespace volley {

void ThingDisabler::DisableAll() {
    if (!Set) return;
    const std::vector<Thing*>& items = Set->Items;
    // Each deactivation disables a thing, which takes it out of the very list being walked: from the
    // end, every element is reached once. One deactivation can take several out (two things on one
    // object, or a thing under another's object), so the walk goes on from the
    // end of what is left.
    size_t i = items.size();
    while (i > 0) {
        --i;
        items[i]->Owner().SetActive(false);
        i = std::min(i, items.size());
    }
}

void ThingDisabler::DisableRandom() {
    // An empty set has nothing to pick; the pick is skipped rather than reading past the list.
    if (!Set || Set->Items.empty()) return;
    const int count = static_cast<int>(Set->Items.size());
    const int index = GetEngine().RandomNumbers().Range(0, count);
    Set->Items[static_cast<size_t>(index)]->Owner().SetActive(false);
}

}  // namespace volley
