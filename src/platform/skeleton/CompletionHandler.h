#pragma once
// A handler that an animation state calls when an animation completes: a receiver and one of its
// member functions. Two handlers made from the same receiver and member function are equal, so a
// handler built anew removes one registered earlier.

#include <array>
#include <cstring>
#include <functional>

namespace platform {

class TrackEntry;

class CompletionHandler {
public:
    template <class R>
    CompletionHandler(R* receiver, void (R::*handler)(TrackEntry&))
        : receiver_(receiver),
          call_([receiver, handler](TrackEntry& entry) { (receiver->*handler)(entry); }) {
        static_assert(sizeof(handler) <= sizeof(key_), "unexpected member pointer size");
        std::memcpy(key_.data(), &handler, sizeof(handler));
    }

    void operator()(TrackEntry& entry) const { call_(entry); }
    bool operator==(const CompletionHandler& other) const {
        return receiver_ == other.receiver_ && key_ == other.key_;
    }

private:
    const void* receiver_;
    std::array<unsigned char, 2 * sizeof(void*)> key_{};
    std::function<void(TrackEntry&)> call_;
};

}  // namespace platform
