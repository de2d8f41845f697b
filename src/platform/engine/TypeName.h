#pragma once
// The declared name of a type without its namespaces ("GemChangeEvent", "EventManager"), for log
// lines and for the names of objects that the engine creates.

#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

/// The unqualified name of the type behind a type index (demangled, namespaces dropped).
std::string UnqualifiedTypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return UnqualifiedTypeName(std::type_index(typeid(T)));
}

}  // namespace platform
