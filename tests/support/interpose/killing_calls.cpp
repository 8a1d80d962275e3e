// The calls are defined here under the C library's own names, so that every library of
// the process reaches them first; each one passes on to the C library's.
#undef _FORTIFY_SOURCE
#include "support/killing_calls.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace testing_support::killing_calls {

// Counts how many more counted calls go through before the process is killed; -1 turns counting
// off. With 2, the first two counted calls pass and the third raises SIGKILL before it reaches the
// C library, so whatever that call would have done never happens.
int callsLeft = -1;
// When set, link and linkat fail with EPERM, and renameat2 fails with EINVAL whenever flags are
// given; plain rename is untouched.
bool noLinks = false;

namespace {

// Every wrapper calls this first, before it even looks up the real function. SIGKILL cannot be
// caught, so no destructor, exit handler or stream flush runs, and the disk is left exactly as the
// calls so far made it.
void call() {
    if (callsLeft < 0) return;
    // The count is read before it drops, so 0 means the very next counted call dies.
    if (callsLeft-- == 0) raise(SIGKILL);
}

// RTLD_NEXT finds the same name in the libraries loaded after this one, which is the C library's
// own function; each wrapper asks once and keeps the pointer in a function-local static.
template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Opening counts only with O_CREAT or O_TRUNC, the flags that can make a file or cut one to
// nothing; opening an existing file to read or write is not a change on its own.
bool changes(int flags) { return (flags & (O_CREAT | O_TRUNC)) != 0; }

}  // namespace

}  // namespace testing_support::killing_calls

using testing_support::killing_calls::call;
using testing_support::killing_calls::changes;
using testing_support::killing_calls::next;
using testing_support::killing_calls::noLinks;

// `nothrow` is what the C library declares after the call itself (__THROW or nothing).
#define PASS_ON_DECLARED(ret, name, params, args, nothrow)                      \
    extern "C" ret name params nothrow {                                        \
        call();                                                                 \
        static const auto real = next<ret(*) params>(#name);                    \
        return real args;                                                       \
    }
// The two forms differ only in the exception specification, so each definition matches the
// declaration the system header already gives that name; a mismatch would not compile.
#define PASS_ON(ret, name, params, args) PASS_ON_DECLARED(ret, name, params, args, )
#define PASS_ON_NOTHROW(ret, name, params, args) PASS_ON_DECLARED(ret, name, params, args, __THROW)

// Each of these counts once per call, whatever its outcome, because the count is taken before the
// real call runs. Writes, truncations, syncs, renames, links, removals, folder changes and
// in-kernel copies all share the one budget.
PASS_ON(ssize_t, write, (int fd, const void* b, size_t n), (fd, b, n))
PASS_ON(ssize_t, pwrite, (int fd, const void* b, size_t n, off_t o), (fd, b, n, o))
PASS_ON(ssize_t, pwrite64, (int fd, const void* b, size_t n, off64_t o), (fd, b, n, o))
PASS_ON(ssize_t, writev, (int fd, const struct iovec* v, int n), (fd, v, n))
PASS_ON_NOTHROW(int, ftruncate, (int fd, off_t size), (fd, size))
PASS_ON_NOTHROW(int, ftruncate64, (int fd, off64_t size), (fd, size))
PASS_ON_NOTHROW(int, truncate, (const char* p, off_t size), (p, size))
PASS_ON(int, fsync, (int fd), (fd))
PASS_ON(int, fdatasync, (int fd), (fd))
PASS_ON_NOTHROW(int, rename, (const char* a, const char* b), (a, b))
PASS_ON_NOTHROW(int, renameat, (int fa, const char* a, int fb, const char* b), (fa, a, fb, b))

// Without links, as `noLinks` plays it: counted as a call all the same.
#define PASS_ON_LINKING(ret, name, params, args, refused, errorNumber)          \
    extern "C" ret name params __THROW {                                        \
        call();                                                                 \
        if (refused) {                                                          \
            errno = errorNumber;                                                \
            return -1;                                                          \
        }                                                                       \
        static const auto real = next<ret(*) params>(#name);                    \
        return real args;                                                       \
    }
PASS_ON_LINKING(int, renameat2, (int fa, const char* a, int fb, const char* b, unsigned flags), (fa, a, fb, b, flags),
                noLinks && flags != 0, EINVAL)
PASS_ON_LINKING(int, link, (const char* a, const char* b), (a, b), noLinks, EPERM)
PASS_ON_LINKING(int, linkat, (int fa, const char* a, int fb, const char* b, int flags), (fa, a, fb, b, flags), noLinks,
                EPERM)
PASS_ON_NOTHROW(int, symlink, (const char* a, const char* b), (a, b))
PASS_ON_NOTHROW(int, unlink, (const char* p), (p))
PASS_ON_NOTHROW(int, unlinkat, (int fd, const char* p, int flags), (fd, p, flags))
PASS_ON_NOTHROW(int, remove, (const char* p), (p))
PASS_ON_NOTHROW(int, mkdir, (const char* p, mode_t m), (p, m))
PASS_ON_NOTHROW(int, mkdirat, (int fd, const char* p, mode_t m), (fd, p, m))
PASS_ON_NOTHROW(int, rmdir, (const char* p), (p))
PASS_ON(ssize_t, copy_file_range, (int a, off64_t* oa, int b, off64_t* ob, size_t n, unsigned flags),
        (a, oa, b, ob, n, flags))
PASS_ON_NOTHROW(ssize_t, sendfile, (int out, int in, off_t* o, size_t n), (out, in, o, n))
PASS_ON_NOTHROW(ssize_t, sendfile64, (int out, int in, off64_t* o, size_t n), (out, in, o, n))

// Opening counts when it makes or empties a file.
#define PASS_ON_OPEN(name)                                                                   \
    extern "C" int name(const char* p, int flags, ...) {                                     \
        mode_t mode = 0;                                                                     \
        if (flags & (O_CREAT | O_TMPFILE)) {                                                 \
            va_list ap;                                                                      \
            va_start(ap, flags);                                                             \
            mode = va_arg(ap, mode_t);                                                       \
            va_end(ap);                                                                      \
        }                                                                                    \
        if (changes(flags)) call();                                                          \
        static const auto real = next<int (*)(const char*, int, ...)>(#name);                \
        return real(p, flags, mode);                                                         \
    }
#define PASS_ON_OPENAT(name)                                                                 \
    extern "C" int name(int fd, const char* p, int flags, ...) {                             \
        mode_t mode = 0;                                                                     \
        if (flags & (O_CREAT | O_TMPFILE)) {                                                 \
            va_list ap;                                                                      \
            va_start(ap, flags);                                                             \
            mode = va_arg(ap, mode_t);                                                       \
            va_end(ap);                                                                      \
        }                                                                                    \
        if (changes(flags)) call();                                                          \
        static const auto real = next<int (*)(int, const char*, int, ...)>(#name);           \
        return real(fd, p, flags, mode);                                                     \
    }
PASS_ON_OPEN(open)
PASS_ON_OPEN(open64)
PASS_ON_OPENAT(openat)
PASS_ON_OPENAT(openat64)

extern "C" int creat(const char* p, mode_t m) {
    // creat always makes or empties its file, so unlike open it counts every time.
    call();
    static const auto real = next<int (*)(const char*, mode_t)>("creat");
    return real(p, m);
}

// Streams: opening for writing makes or empties the file; every write and flush counts.
#define PASS_ON_FOPEN(name)                                                                  \
    extern "C" FILE* name(const char* p, const char* mode) {                                 \
        for (const char* m = mode; *m; ++m)                                                  \
            if (*m == 'w' || *m == 'a' || *m == '+') {                                       \
                call();                                                                      \
                break;                                                                       \
            }                                                                                \
        static const auto real = next<FILE* (*)(const char*, const char*)>(#name);           \
        return real(p, mode);                                                                \
    }
// A mode with w, a or + counts once, however many such letters it has, while "r" alone does not.
// Below, every fwrite, fflush and fclose counts whatever the stream, since each may reach the disk
// through the stream's buffer.
PASS_ON_FOPEN(fopen)
PASS_ON_FOPEN(fopen64)
PASS_ON(size_t, fwrite, (const void* b, size_t size, size_t n, FILE* f), (b, size, n, f))
PASS_ON(int, fflush, (FILE * f), (f))
PASS_ON(int, fclose, (FILE * f), (f))
