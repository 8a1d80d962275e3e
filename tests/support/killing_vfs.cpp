/*
 * Wraps SQLite's default VFS in one named "killing" that passes every call to it, but counts each
 * write, truncation, sync and deletion through step() and raises SIGKILL when the count runs out.
 * install() copies the default VFS, replaces xOpen and the forwarders, and registers the copy as
 * the default. Each file SQLite opens gets a File header with the real VFS's own file object
 * placed right after it in the same allocation, and the methods table reaches that inner file
 * through the header. stepsLeft is shared by all open files and by deletions.
 */
#include "support/killing_vfs.h"

#include <sqlite3.h>

#include <signal.h>

namespace testing_support::killing_vfs {

int stepsLeft = -1;

namespace {

sqlite3_vfs* real = nullptr;

void step() {
    if (stepsLeft < 0) return;
    // With stepsLeft at 2, the first two counted steps bring it to 0 and the third raises SIGKILL
    // before its call reaches the real file.
    if (stepsLeft-- == 0) raise(SIGKILL);
}

// base must come first so that the sqlite3_file* SQLite passes back can be cast to File*; real
// points just past this struct.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// Version 1 of the methods: only the first twelve entries are used, and the rest stay null.
const sqlite3_io_methods methods = {
    1,
    [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return inner(f)->pMethods->xRead(inner(f), b, n, o); },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        step();
        return inner(f)->pMethods->xWrite(inner(f), b, n, o);
    },
    [](sqlite3_file* f, sqlite3_int64 size) {
        step();
        return inner(f)->pMethods->xTruncate(inner(f), size);
    },
    [](sqlite3_file* f, int flags) {
        step();
        return inner(f)->pMethods->xSync(inner(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); },
    [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xLock(inner(f), lock); },
    [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xUnlock(inner(f), lock); },
    [](sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); },
    [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); },
    [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); },
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr};

sqlite3_vfs vfs;

}  // namespace

void install() {
    real = sqlite3_vfs_find(nullptr);
    vfs = *real;
    // Only the version-1 entries are used, so any later entries copied from the real VFS are
    // ignored.
    vfs.iVersion = 1;
    vfs.zName = "killing";
    // SQLite allocates this many bytes for each open file, leaving room for the real VFS's file
    // after the File header.
    vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
    vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        int rc = real->xOpen(real, name, file->real, flags, outFlags);
        // A null pMethods tells SQLite the open failed, so it will not call xClose on a file that
        // was never opened.
        file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? &methods : nullptr;
        return rc;
    };
    vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
        step();
        return real->xDelete(real, name, syncDir);
    };
    vfs.xAccess = [](sqlite3_vfs*, const char* n, int flags, int* out) { return real->xAccess(real, n, flags, out); };
    vfs.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
        return real->xFullPathname(real, n, size, out);
    };
    vfs.xRandomness = [](sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); };
    vfs.xSleep = [](sqlite3_vfs*, int us) { return real->xSleep(real, us); };
    vfs.xCurrentTime = [](sqlite3_vfs*, double* t) { return real->xCurrentTime(real, t); };
    vfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return real->xGetLastError(real, n, out); };
    vfs.xDlOpen = nullptr;
    vfs.xDlError = nullptr;
    vfs.xDlSym = nullptr;
    vfs.xDlClose = nullptr;
    // The second argument 1 makes it the default, so later opens that name no VFS go through it;
    // files opened before keep theirs.
    sqlite3_vfs_register(&vfs, 1);
}

}  // namespace testing_support::killing_vfs
