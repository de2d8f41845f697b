#pragma once
// While a template is copied, maps each object and component of the original to its copy, so that a
// component's references into its own hierarchy can be pointed at the copy's.

#include <unordered_map>

namespace platform {

class Object;

class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

    /// The copy of `original` when it belongs to the copied hierarchy; otherwise `original` itself
    /// (a reference to something outside the copy stays as it is).
    template <class T>
    T* operator()(T* original) const {
        if (!original) return nullptr;
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace platform
