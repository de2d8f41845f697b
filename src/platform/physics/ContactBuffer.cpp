#include "platform/physics/ContactBuffer.h"

#include <algorithm>
#include <functional>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

namespace platform {

size_t ContactBuffer::KeyHash::operator()(const Key& k) const {
    const std::uint64_t mixed = k.low * 0x9E3779B97F4A7C15ull ^ (k.high + (k.trigger ? 0x5bd1e995ull : 0));
    return std::hash<std::uint64_t>{}(mixed);
}

void ContactBuffer::AddContact(Collider& a, Collider& b, Vec2 point, Vec2 normal) {
    Add({&a, &b, a.WorldSerial(), b.WorldSerial(), false, point, normal});
}

void ContactBuffer::AddTrigger(Collider& a, Collider& b) {
    Add({&a, &b, a.WorldSerial(), b.WorldSerial(), true, {}, {}});
}

void ContactBuffer::Add(Entry entry) {
    const Key key{std::min(entry.serialA, entry.serialB), std::max(entry.serialA, entry.serialB),
                  entry.trigger};
    if (!seen_.insert(key).second) return;
    entries_.push_back(entry);
}

void ContactBuffer::Forget(const Collider& collider) {
    for (Entry& e : entries_) {
        if (e.a == &collider) e.a = nullptr;
        if (e.b == &collider) e.b = nullptr;
    }
}

bool ContactBuffer::InPlay(const Collider* c, std::uint64_t serial) {
    return c && c->WorldSerial() == serial && c->IsLive() && !c->Owner().IsBeingDestroyed();
}

bool ContactBuffer::BothInPlay(const Entry& e) {
    return InPlay(e.a, e.serialA) && InPlay(e.b, e.serialB);
}

template <class Step>
void ContactBuffer::DeliverToSide(size_t index, bool sideA, Step step) {
    if (!BothInPlay(entries_[index])) return;
    SceneObject& object = (sideA ? entries_[index].a : entries_[index].b)->Owner();
    // Components added by a handler join from the next entry on.
    const size_t count = object.Components().size();
    for (size_t i = 0; i < count; ++i) {
        // A handler may have taken either object out of play, or (when the app quits) destroyed it.
        if (!BothInPlay(entries_[index])) return;
        Component& component = *object.Components()[i];
        if (component.IsLive()) step(component, entries_[index]);
    }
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
    seen_.clear();
}

}  // namespace platform
