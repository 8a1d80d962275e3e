#pragma once
// A library loaded at its first use instead of at the program's start, with the functions
// used bound by name: the programs that never use it never load it, nor what it needs.
#include <string>

namespace rt {

class LoadedLibrary {
public:
    // Loads `file` (a versioned name, "libz.so.1"); it stays loaded for the life of the
    // process.
    explicit LoadedLibrary(const char* file);

    explicit operator bool() const { return handle_ != nullptr; }

    // Points `fn` at the library's function `name`; false, with error(), when it lacks it.
    template <typename Fn>
    bool bind(Fn*& fn, const char* name) {
        fn = reinterpret_cast<Fn*>(symbol(name));
        return fn != nullptr;
    }

    // Why the library or the last function asked for could not be found.
    const std::string& error() const { return error_; }

private:
    void* symbol(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace rt
