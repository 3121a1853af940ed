#include "engine/scene/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace vx {

void throwMissing(const char* what, const std::type_info& type) {
    // The demangled name is allocated with malloc, hence free as the deleter. It is null on
    // failure, and the raw type name then serves.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    throw MissingError(std::string(what) + ": " + (readable ? readable.get() : type.name()));
}

}  // namespace vx
