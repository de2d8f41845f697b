#pragma once
// The bits of a value read as another type of the same size, as std::bit_cast does: the browser
// build's standard library (emscripten's libc++) does not have std::bit_cast yet.

#include <cstring>
#include <type_traits>

namespace volley {

/// `from`'s object representation as a `To`; both trivially copyable and of one size.
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs two types of the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast copies bytes");
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

}  // namespace volley
