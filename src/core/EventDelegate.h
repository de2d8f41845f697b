#pragma once
// Listeners of the event bus. EventDelegate<T> is a listener: a receiver and one of its handlers for
// event type T; two listeners built from the same receiver and handler are equal. The bus wraps
// every registration in an EventDelegate<GEvent>, a callable that takes any event and passes it on
// as T; wrappers are compared by identity.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>

#include "core/GEvent.h"

namespace volley {

/// What identifies a listener: its receiver, the receiver's type and the handler.
struct ListenerKey {
    const void* receiver = nullptr;
    std::type_index receiverType = std::type_index(typeid(void));
    std::array<unsigned char, 2 * sizeof(void*)> handler{};

    bool operator==(const ListenerKey& other) const = default;
    bool operator<(const ListenerKey& other) const {
        if (receiver != other.receiver) return std::less<const void*>()(receiver, other.receiver);
        if (receiverType != other.receiverType) return receiverType < other.receiverType;
        return std::memcmp(handler.data(), other.handler.data(), handler.size()) < 0;
    }
};

template <class T>
class EventDelegate {
public:
    template <class R>
    EventDelegate(R* receiver, void (R::*handler)(const T&))
        : call_([receiver, handler](const T& e) { (receiver->*handler)(e); }) {
        static_assert(sizeof(handler) <= sizeof(key_.handler), "unexpected member pointer size");
        key_.receiver = receiver;
        key_.receiverType = std::type_index(typeid(R));
        std::memcpy(key_.handler.data(), &handler, sizeof(handler));
    }

    const ListenerKey& Key() const { return key_; }
    void operator()(const T& event) const { call_(event); }
    bool operator==(const EventDelegate& other) const { return key_ == other.key_; }

private:
    ListenerKey key_;
    std::function<void(const T&)> call_;
};

/// The wrapper that the bus makes for each registration.
template <>
class EventDelegate<GEvent> {
public:
    explicit EventDelegate(std::function<void(const GEvent&)> call) : call_(std::move(call)) {}
    void operator()(const GEvent& event) const { call_(event); }

    /// Cleared when its registration is removed, so a delivery already under way skips it.
    bool registered = true;

private:
    std::function<void(const GEvent&)> call_;
};

using EventWrapper = std::shared_ptr<EventDelegate<GEvent>>;

}  // namespace volley
