#pragma once
// libarchive, and the libraries it needs, are loaded at the first archive operation:
// every program would otherwise load them at its start, most of them never to archive
// anything. Its functions are called through this table. Internal to rt_archive.
#include <archive.h>
#include <archive_entry.h>
#include <string>

namespace rt::archive {

// Each function of the library we call: the table's name, then the library's.
#define TARVIO_ARCHIVE_FUNCTIONS(X)                                           \
    X(errorString, archive_error_string)                                      \
    X(setError, archive_set_error)                                            \
    X(readNew, archive_read_new)                                              \
    X(readFree, archive_read_free)                                            \
    X(readSupportFormatZipSeekable, archive_read_support_format_zip_seekable) \
    X(readSetCallbackData, archive_read_set_callback_data)                    \
    X(readSetReadCallback, archive_read_set_read_callback)                    \
    X(readSetSeekCallback, archive_read_set_seek_callback)                    \
    X(readSetSkipCallback, archive_read_set_skip_callback)                    \
    X(readOpen1, archive_read_open1)                                          \
    X(readNextHeader, archive_read_next_header)                               \
    X(readData, archive_read_data)                                            \
    X(writeNew, archive_write_new)                                            \
    X(writeFree, archive_write_free)                                          \
    X(writeSetFormatZip, archive_write_set_format_zip)                        \
    X(writeSetOptions, archive_write_set_options)                             \
    X(writeSetBytesInLastBlock, archive_write_set_bytes_in_last_block)        \
    X(writeOpen2, archive_write_open2)                                        \
    X(writeHeader, archive_write_header)                                      \
    X(writeData, archive_write_data)                                          \
    X(writeFinishEntry, archive_write_finish_entry)                           \
    X(writeClose, archive_write_close)                                        \
    X(entryNew, archive_entry_new)                                            \
    X(entryFree, archive_entry_free)                                          \
    X(entrySetPathnameUtf8, archive_entry_set_pathname_utf8)                  \
    X(entrySetFiletype, archive_entry_set_filetype)                           \
    X(entrySetPerm, archive_entry_set_perm)                                   \
    X(entrySetMtime, archive_entry_set_mtime)                                 \
    X(entrySetSize, archive_entry_set_size)                                   \
    X(entryPathname, archive_entry_pathname)                                  \
    X(entryPathnameUtf8, archive_entry_pathname_utf8)                         \
    X(entryFiletype, archive_entry_filetype)                                  \
    X(entrySize, archive_entry_size)                                          \
    X(entryMtime, archive_entry_mtime)

struct ArchiveLibrary {
#define TARVIO_ARCHIVE_MEMBER(member, function) decltype(&::function) member = nullptr;
    TARVIO_ARCHIVE_FUNCTIONS(TARVIO_ARCHIVE_MEMBER)
#undef TARVIO_ARCHIVE_MEMBER
};

// The library, loaded at the first call; null when it cannot be loaded, and every archive
// operation then fails with `unavailableText`.
const ArchiveLibrary* loadedArchiveLibrary();

// Why the library is missing, as an operation on `file` reports it.
std::string unavailableText(const std::string& file);

// Only asked once loadedArchiveLibrary() found the library.
inline const ArchiveLibrary& libarchive() { return *loadedArchiveLibrary(); }

}  // namespace rt::archive
