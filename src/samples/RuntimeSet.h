#pragma once
// A shared asset that lists the elements of one kind that are enabled right now, in the order they
// registered, so a component that holds the asset can count or reach them without searching the scene.

#include <algorithm>
#include <vector>

#include "platform/engine/ConfigAsset.h"

namespace volley {

/// Elements register and unregister themselves (as they are enabled and disabled); the set never
/// owns them and never holds one twice. Not copyable: a copy would list elements that unregister
/// only from the original, so it would keep pointers to things long gone.
template <class T>
class RuntimeSet : public platform::ConfigAsset {
public:
    RuntimeSet() = default;
    using platform::ConfigAsset::ConfigAsset;
    RuntimeSet(const RuntimeSet&) = delete;
    RuntimeSet& operator=(const RuntimeSet&) = delete;

    /// The registered elements, oldest first. Read freely; change only through Add and Remove.
    std::vector<T*> Items;

    /// Appends `thing` unless it is already in the set (or null).
    void Add(T* thing) {
        if (thing == nullptr || Contains(thing)) return;
        Items.push_back(thing);
    }

    /// Takes `thing` out of the set; nothing happens when it is not in it.
    void Remove(T* thing) {
        auto it = std::find(Items.begin(), Items.end(), thing);
        if (it != Items.end()) Items.erase(it);
    }

    bool Contains(const T* thing) const {
        return std::find(Items.begin(), Items.end(), thing) != Items.end();
    }
};

}  // namespace volley
