/*
 * Loads libarchive on the first request and binds each function of the table, keeping either the
 * bound table or the loader's error text for later messages.
 */
#include "runtime/archive/archive_library.h"

#include "runtime/process/loaded_library.h"

namespace rt::archive {

namespace {

struct Loaded {
    const ArchiveLibrary* library = nullptr;
    std::string error;
};

const Loaded& loaded() {
    // The lambda runs once, on the first call. Its outcome, found or not, is kept, so a missing
    // library is not looked for again.
    static const Loaded once = [] {
        // Static, so the pointer handed out still points at the table after the lambda returns.
        static ArchiveLibrary a;
        LoadedLibrary lib("libarchive.so.13");
        bool bound = bool(lib);
// The && stops binding at the first failure, and a table with any unbound function is reported as
// null.
#define TARVIO_ARCHIVE_BIND(member, function) bound = bound && lib.bind(a.member, #function);
        TARVIO_ARCHIVE_FUNCTIONS(TARVIO_ARCHIVE_BIND)
#undef TARVIO_ARCHIVE_BIND
        return bound ? Loaded{&a, {}} : Loaded{nullptr, lib.error()};
    }();
    return once;
}

}  // namespace

const ArchiveLibrary* loadedArchiveLibrary() { return loaded().library; }

std::string unavailableText(const std::string& file) {
    return file + ": no se pudo cargar la biblioteca de archivos comprimidos (" + loaded().error + ")";
}

}  // namespace rt::archive
