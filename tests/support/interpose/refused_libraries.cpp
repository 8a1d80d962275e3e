// The loader's call is defined here under the C library's own name, so that every library
// of the process reaches it first; a name not refused passes on to the C library's.
#include "support/refused_libraries.h"

#include <dlfcn.h>

#include <set>

namespace testing_support::refused_libraries {

namespace {

std::set<std::string>& refused() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

void refuse(const std::string& file) { refused().insert(file); }

}  // namespace testing_support::refused_libraries

extern "C" void* dlopen(const char* file, int mode) {
    using Next = void* (*)(const char*, int);
    static const auto next = reinterpret_cast<Next>(dlsym(RTLD_NEXT, "dlopen"));
    if (file && testing_support::refused_libraries::refused().count(file)) return nullptr;
    return next(file, mode);
}
