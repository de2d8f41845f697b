/*
 * Looks bones, slots, attachments and animations up by exact name through one shared linear
 * search, which gives the first match's index or -1. FindAnimation() turns the index into a
 * pointer into the animations vector, so it holds only while that vector is unchanged.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>

namespace platform {
namespace {

template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    auto it = std::find_if(items.begin(), items.end(), [name](const T& item) { return item.name == name; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace

int SlotData::FindAttachment(std::string_view name) const {
    return IndexByName(attachments, name);
}

int SkeletonData::FindBone(std::string_view name) const {
    return IndexByName(bones, name);
}

int SkeletonData::FindSlot(std::string_view name) const {
    return IndexByName(slots, name);
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    const int index = IndexByName(animations, name);
    return index < 0 ? nullptr : &animations[static_cast<size_t>(index)];
}

}  // namespace platform
