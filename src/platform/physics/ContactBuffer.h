#pragma once
// Private to the physics sources: the contacts and trigger entries of one world step, kept as plain
// values while the world is locked and handed to components once it is unlocked. Each pair counts
// once per step. An entry reaches the components of its two objects only while both colliders are
// still in play: in the world in the same stay (serial) as when the entry was made, live, and
// their objects not being destroyed. A handler that takes either one out stops the rest.

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/engine/Vec2.h"

namespace platform {

class Collider;
class SceneObject;

class ContactBuffer {
public:
    /// A solid contact between `a` and `b`; `normal` points from `a` towards `b`.
    void AddContact(Collider& a, Collider& b, Vec2 point, Vec2 normal);
    /// `a` and `b` began to overlap, one of them a trigger.
    void AddTrigger(Collider& a, Collider& b);
    /// Delivers every entry in the order in which it came, then empties the buffer.
    void Dispatch();
    /// The collider is being destroyed: entries still to be delivered drop it.
    void Forget(const Collider& collider);
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        Collider* a;
        Collider* b;
        std::uint64_t serialA;
        std::uint64_t serialB;
        bool trigger;
        Vec2 point;
        Vec2 normal;
    };
    struct Key {
        std::uint64_t low;
        std::uint64_t high;
        bool trigger;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    void Add(Entry entry);
    void Deliver(std::size_t index);
    /// Runs `step` on every live component of the object of side `a` (or `b`) of entry `index`,
    /// for as long as both sides stay in play.
    template <class Step>
    void DeliverToSide(std::size_t index, bool sideA, Step step);
    static bool InPlay(const Collider* c, std::uint64_t serial);
    static bool BothInPlay(const Entry& e);

    std::vector<Entry> entries_;
    std::unordered_set<Key, KeyHash> seen_;
};

}  // namespace platform
