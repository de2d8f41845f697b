#include "platform/physics/ContactBuffer.h"

#include <algorithm>
#include <functional>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

namespace platform {

ContactBuffer::Key ContactBuffer::KeyOf(const Entry& entry) {
    return {std::min(entry.serialA, entry.serialB), std::max(entry.serialA, entry.serialB), entry.trigger};
}

size_t ContactBuffer::Hash(const Key& key) {
    std::uint64_t h = key.low * 0x9E3779B97F4A7C15ull + key.high + (key.trigger ? 0x5bd1e995ull : 0);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ (h >> 32));
}

void ContactBuffer::AddContact(Collider& a, Collider& b, Vec2 point, Vec2 normal) {
    Add({&a, &b, a.WorldSerial(), b.WorldSerial(), false, point, normal});
}

void ContactBuffer::AddFirstContact(Collider& a, Collider& b, Vec2 point, Vec2 normal) {
    // Kept out of the table of this step's keys: no other entry of the step has this one's.
    entries_.push_back({&a, &b, a.WorldSerial(), b.WorldSerial(), false, point, normal});
}

void ContactBuffer::AddTrigger(Collider& a, Collider& b) {
    Add({&a, &b, a.WorldSerial(), b.WorldSerial(), true, {}, {}});
}

void ContactBuffer::Add(Entry entry) {
    if (FirstTime(KeyOf(entry))) entries_.push_back(entry);
}

bool ContactBuffer::FirstTime(const Key& key) {
    if ((entries_.size() + 1) * 2 > slots_.size()) Resize(std::max<size_t>(64, slots_.size() * 2));
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.generation != generation_) {
            slot = {key, generation_};
            return true;
        }
        if (slot.key == key) return false;
    }
}

void ContactBuffer::Resize(size_t size) {
    slots_.assign(size, Slot{});
    generation_ = 1;
    // At most half as many keys as the new slots: filing them again never grows the table.
    for (const Entry& e : entries_) FirstTime(KeyOf(e));
}

void ContactBuffer::Forget(const Collider& collider) {
    for (Entry& e : entries_) {
        if (e.a == &collider) e.a = nullptr;
        if (e.b == &collider) e.b = nullptr;
    }
}

// Asked before and after every handler a contact reaches (about two million times a late game's
// run of the benchmark): inline, it costs its few loads and compares alone.
[[gnu::always_inline]] inline bool ContactBuffer::InPlay(const Collider* c, std::uint64_t serial) {
    return c && c->WorldSerial() == serial && c->IsLive() && !c->Owner().IsBeingDestroyed();
}

[[gnu::always_inline]] inline bool ContactBuffer::BothInPlay(const Entry& e) {
    return InPlay(e.a, e.serialA) && InPlay(e.b, e.serialB);
}

template <class Step>
void ContactBuffer::DeliverToSide(size_t index, bool sideA, Step step) {
    const Entry& entry = entries_[index];
    // A side taken out (forgotten) has no object to look at.
    Collider* collider = sideA ? entry.a : entry.b;
    if (!collider) return;
    const bool trigger = entry.trigger;
    SceneObject& object = collider->Owner();
    const std::vector<Component*>& handlers = trigger ? object.TriggerHandlers() : object.ContactHandlers();
    // Components added by a handler join from the next entry on.
    const size_t count = handlers.size();
    // Nothing to deliver to (a ball's own side, most often): both sides' state need not be read.
    if (count == 0) return;
    if (!BothInPlay(entries_[index])) return;
    bool lacking = false;
    for (size_t i = 0; i < count; ++i) {
        Component& component = *handlers[i];
        if (!component.IsLive()) continue;
        step(component, entries_[index]);
        // A handler may have taken either object out of play, or (when the app quits) destroyed it.
        if (!BothInPlay(entries_[index])) return;
        const bool handles = trigger ? ComponentSteps::MayHandleTriggers(component)
                                     : ComponentSteps::MayHandleContacts(component);
        lacking = lacking || !handles;
    }
    if (lacking) object.PruneHandlers();
}

void ContactBuffer::Deliver(size_t index) {
    if (entries_[index].trigger) {
        DeliverToSide(index, true,
                      [](Component& c, const Entry& e) { ComponentSteps::TriggerEntered(c, *e.b); });
        DeliverToSide(index, false,
                      [](Component& c, const Entry& e) { ComponentSteps::TriggerEntered(c, *e.a); });
        return;
    }
    DeliverToSide(index, true, [](Component& c, const Entry& e) {
        ComponentSteps::ContactBegan(c, Contact{*e.a, *e.b, e.point, e.normal});
    });
    DeliverToSide(index, false, [](Component& c, const Entry& e) {
        ComponentSteps::ContactBegan(c, Contact{*e.b, *e.a, e.point, -e.normal});
    });
}

void ContactBuffer::Dispatch() {
    for (size_t i = 0; i < entries_.size(); ++i) Deliver(i);
    entries_.clear();
    // Every slot in use is of this generation: the next one finds them all free.
    if (++generation_ == 0) {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        generation_ = 1;
    }
}

}  // namespace platform
