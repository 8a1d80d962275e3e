#include "runtime/process/loaded_library.h"

#include <dlfcn.h>

namespace rt {

namespace {

// The loader's own words for the last failure, or `fallback` when it kept none.
std::string loaderError(std::string fallback) {
    const char* e = dlerror();
    return e ? std::string(e) : fallback;
}

}  // namespace

LoadedLibrary::LoadedLibrary(const char* file) : file_(file) {
    dlerror();  // no earlier failure's words taken for this one's
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) error_ = loaderError(file_ + ": no se pudo cargar");
}

void* LoadedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    dlerror();
    void* fn = dlsym(handle_, name);
    if (!fn) error_ = loaderError(file_ + ": falta " + name);
    return fn;
}

}  // namespace rt
