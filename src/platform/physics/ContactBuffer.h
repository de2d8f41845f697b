#pragma once
// Private to the physics sources: the contacts and trigger entries of one world step, kept as plain
// values while the world is locked and handed to components once it is unlocked. Each pair counts
// once per step. An entry reaches the components of its two objects only while both colliders are
// still in play: in the world in the same stay (serial) as when the entry was made, live, and
// their objects not being destroyed. A handler that takes either one out stops the rest.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Vec2.h"

namespace platform {

class Collider;
class Component;
class SceneObject;

class ContactBuffer {
public:
    /// A solid contact between `a` and `b`; `normal` points from `a` towards `b`.
    void AddContact(Collider& a, Collider& b, Vec2 point, Vec2 normal);
    /// As AddContact, for a pair that the caller knows no one has added in this step nor will: the
    /// ball solver's, whose balls only it moves, and which keeps each ball's pairs of the step.
    void AddFirstContact(Collider& a, Collider& b, Vec2 point, Vec2 normal);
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
    /// A slot of the table of this step's keys: in use while its generation is the buffer's.
    struct Slot {
        Key key{};
        std::uint32_t generation = 0;
    };

    static Key KeyOf(const Entry& entry);
    static std::size_t Hash(const Key& key);
    void Add(Entry entry);
    /// True the first time `key` is offered in this step.
    bool FirstTime(const Key& key);
    /// Makes the table `size` slots (a power of two) and files this step's keys in it again.
    void Resize(std::size_t size);
    void Deliver(std::size_t index);
    /// Runs `step` on every live component of the object of side `a` (or `b`) of entry `index`
    /// that may handle the entry, for as long as both sides stay in play.
    template <class Step>
    void DeliverToSide(std::size_t index, bool sideA, Step step);
    static bool InPlay(const Collider* c, std::uint64_t serial);
    static bool BothInPlay(const Entry& e);

    std::vector<Entry> entries_;
    // Open addressing, at most half full; emptied for the next step by moving on a generation, so
    // that a step costs no allocation.
    std::vector<Slot> slots_;
    std::uint32_t generation_ = 1;
};

}  // namespace platform
