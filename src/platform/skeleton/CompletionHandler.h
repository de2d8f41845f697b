#pragma once
// A handler that an animation state calls when an animation completes: a receiver and one of its
// member functions. Two handlers made from the same receiver and member function are equal, so a
// handler built anew removes one registered earlier. A handler is a few plain words, copied without
// an allocation: a character that plays an animation for every ball it fires adds and removes one
// for each.

#include <array>
#include <cstring>

namespace platform {

class TrackEntry;

class CompletionHandler {
public:
    template <class R>
    CompletionHandler(R* receiver, void (R::*handler)(TrackEntry&)) : receiver_(receiver), call_(&Call<R>) {
        static_assert(sizeof(handler) <= sizeof(key_), "unexpected member pointer size");
        std::memcpy(key_.data(), &handler, sizeof(handler));
    }

    void operator()(TrackEntry& entry) const { call_(*this, entry); }
    bool operator==(const CompletionHandler& other) const {
        return receiver_ == other.receiver_ && key_ == other.key_;
    }

private:
    /// Calls the member function kept in `self`'s key on its receiver, which is an R.
    template <class R>
    static void Call(const CompletionHandler& self, TrackEntry& entry) {
        void (R::*handler)(TrackEntry&) = nullptr;
        std::memcpy(&handler, self.key_.data(), sizeof(handler));
        (static_cast<R*>(self.receiver_)->*handler)(entry);
    }

    void* receiver_;
    std::array<unsigned char, 2 * sizeof(void*)> key_{};
    void (*call_)(const CompletionHandler&, TrackEntry&);
};

}  // namespace platform
