/*
 * Reads a ZIP archive's central directory through a VolumeReader. It measures the stream and finds
 * the end record in the last 22 + 0xFFFF bytes, which is the record plus the longest comment its
 * 16-bit length can declare. It follows the ZIP64 locator when one sits before that record, then
 * reads the whole directory in one block and walks its entries. Each entry yields its name and
 * both sizes, widened from the ZIP64 extra field where the 32-bit field is 0xFFFFFFFF. Every
 * offset and length is checked against what was read before use; on failure, entries keeps those
 * read so far.
 */
#include "runtime/archive/zip_directory.h"

#include <algorithm>

namespace rt::archive {

namespace {

constexpr std::uint32_t kEndRecord = 0x06054b50;
constexpr std::uint32_t kEnd64Locator = 0x07064b50;
constexpr std::uint32_t kEnd64Record = 0x06064b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kEntryFixedSize = 46;
// The systems' archives hold a few dozen members; a directory this large is no archive of ours.
constexpr std::uint64_t kLargestDirectory = 16u << 20;

// Little-endian value of `bytes` bytes at p, built from the last byte down; e.g. bytes 01 02 give
// 0x0201.
std::uint64_t little(const char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// The ZIP64 values an entry's extra field holds for the fields set to their 32-bit maximum.
bool widen(const char* extra, size_t length, DirectoryEntry& e, bool wideSize, bool wideCompressed) {
    // Walks the extra field's blocks, each a 2-byte id and a 2-byte length; a block running past
    // the field makes the entry damaged.
    for (size_t at = 0; at + 4 <= length;) {
        const auto id = little(extra + at, 2), size = little(extra + at + 2, 2);
        if (at + 4 + size > length) return false;
        // Only the ZIP64 block (id 1) is read: its values come uncompressed size first, and only
        // for the fields flagged wide, so with just wideCompressed the compressed size sits at
        // offset 0.
        if (id == 0x0001) {
            const char* v = extra + at + 4;
            size_t used = 0;
            if (wideSize) {
                if (used + 8 > size) return false;
                e.size = little(v + used, 8);
                used += 8;
            }
            if (wideCompressed) {
                if (used + 8 > size) return false;
                e.compressed = little(v + used, 8);
            }
            return true;
        }
        at += 4 + size;
    }
    // No ZIP64 block is fine only when neither field needed widening.
    return !wideSize && !wideCompressed;
}

}  // namespace

bool readDirectory(VolumeReader& stream, std::vector<DirectoryEntry>& entries, std::string& error) {
    entries.clear();
    const auto damaged = [&](const char* why) {
        error = std::string("no es un archivo comprimido válido, está dañado o fue alterado (") + why + ")";
        return false;
    };
    // measure() must succeed before size() is used; its own error text is passed on unchanged.
    if (!stream.measure()) {
        error = stream.error();
        return false;
    }
    const std::uint64_t total = stream.size();
    if (total < kEndRecordSize) return damaged("sin registro final");
    const size_t tailSize = size_t(std::min<std::uint64_t>(total, kEndRecordSize + 0xFFFF));
    std::string tail(tailSize, '\0');
    if (!stream.readAt(total - tailSize, tail.data(), tailSize)) return damaged("no se pudo leer su final");
    size_t end = std::string::npos;
    // Scans backwards from the last place a 22-byte record fits, so the candidate nearest the end
    // wins, and one whose declared comment would run past the bytes read is passed over.
    for (size_t at = tailSize - kEndRecordSize + 1; at-- > 0;) {
        if (little(&tail[at], 4) == kEndRecord && at + kEndRecordSize + little(&tail[at + 20], 2) <= tailSize) {
            end = at;
            break;
        }
    }
    if (end == std::string::npos) return damaged("sin registro final");
    // Entry count, directory size and directory offset, at bytes 10, 12 and 16 of the end record.
    std::uint64_t count = little(&tail[end + 10], 2);
    std::uint64_t size = little(&tail[end + 12], 4);
    std::uint64_t offset = little(&tail[end + 16], 4);
    // Absolute position of the end record, the upper bound for everything the directory may
    // occupy.
    const std::uint64_t endOffset = total - tailSize + end;
    // A ZIP64 locator is 20 bytes right before the end record; the ZIP64 record it points to
    // supplies 64-bit count, size and offset.
    if (end >= 20 && little(&tail[end - 20], 4) == kEnd64Locator) {
        const std::uint64_t at64 = little(&tail[end - 20 + 8], 8);
        char record[56];
        if (at64 > endOffset || !stream.readAt(at64, record, sizeof record) || little(record, 4) != kEnd64Record)
            return damaged("registro final ZIP64 ilegible");
        count = little(record + 32, 8);
        size = little(record + 40, 8);
        offset = little(record + 48, 8);
    }
    // Written as a subtraction so offset + size cannot overflow; e.g. offset 100, size 50,
    // endOffset 120 fails since 50 > 20.
    if (offset > endOffset || size > endOffset - offset) return damaged("directorio fuera del archivo");
    // Each entry takes at least 46 bytes, so a larger count cannot be true; this caps the loop
    // before any entry is read.
    if (size > kLargestDirectory || count > size / kEntryFixedSize) return damaged("directorio desmedido");
    std::string directory(size_t(size), '\0');
    if (!stream.readAt(offset, directory.data(), directory.size())) return damaged("directorio ilegible");

    size_t at = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (at + kEntryFixedSize > directory.size() || little(&directory[at], 4) != kDirectoryEntry)
            return damaged("entrada de directorio ilegible");
        const char* fixed = &directory[at];
        const size_t nameLength = size_t(little(fixed + 28, 2)), extraLength = size_t(little(fixed + 30, 2)),
                     commentLength = size_t(little(fixed + 32, 2));
        // The variable parts must fit too, so the name and extra-field pointers below stay inside
        // directory.
        if (at + kEntryFixedSize + nameLength + extraLength + commentLength > directory.size())
            return damaged("entrada de directorio ilegible");
        DirectoryEntry e;
        e.compressed = little(fixed + 20, 4);
        e.size = little(fixed + 24, 4);
        e.name.assign(fixed + kEntryFixedSize, nameLength);
        while (!e.name.empty() && e.name.back() == '/') e.name.pop_back();
        // Only fields holding the 32-bit maximum are looked up in the ZIP64 block.
        if (!widen(fixed + kEntryFixedSize + nameLength, extraLength, e, e.size == 0xFFFFFFFF,
                   e.compressed == 0xFFFFFFFF))
            return damaged("tamaños ZIP64 ilegibles");
        entries.push_back(std::move(e));
        at += kEntryFixedSize + nameLength + extraLength + commentLength;
    }
    return true;
}

}  // namespace rt::archive
