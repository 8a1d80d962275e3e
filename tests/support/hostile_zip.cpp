/*
 * Builds and tampers with ZIP archives for tests. zipOfZeros writes a real archive through
 * libarchive. declareSize and declareCompressedSize read the whole file into memory, let rewrite
 * overwrite a 32-bit size field in every record found by its signature, and write the file back in
 * place.
 */
#include "support/hostile_zip.h"

#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace testing_support {

namespace {

// Writes `value` little-endian, as ZIP stores it: 0x01020304 becomes the bytes 04 03 02 01 at
// `at`; sizeAt reads them back the same way.
void putSize(std::string& bytes, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

std::uint32_t sizeAt(const std::string& bytes, size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(bytes[at + size_t(i)]);
    return v;
}

// Every record opening with `signature`: the size field `offset` bytes in, where set.
void rewrite(std::string& bytes, std::string_view signature, size_t offset, std::uint32_t declared) {
    // The search resumes past each signature found, so every record is rewritten, not only the
    // first.
    for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4)) {
        ASSERT_LE(at + offset + 4, bytes.size());
        ASSERT_NE(sizeAt(bytes, at + offset), 0xFFFFFFFFu) << "a 64-bit archive: not rewritten here";
        // A zero is left as it is, so a header that defers its sizes to a data descriptor still
        // does.
        if (sizeAt(bytes, at + offset) != 0) putSize(bytes, at + offset, declared);
    }
}

std::string contents(const std::filesystem::path& zip) {
    std::ifstream in(zip, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void declareSize(const std::filesystem::path& zip, std::uint32_t declared) {
    std::string bytes = contents(zip);
    using namespace std::string_view_literals;
    rewrite(bytes, "PK\x01\x02"sv, 24, declared);  // central directory
    rewrite(bytes, "PK\x03\x04"sv, 22, declared);  // local header
    rewrite(bytes, "PK\x07\x08"sv, 12, declared);  // data descriptor
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
}

void zipOfZeros(const std::filesystem::path& zip, const std::string& name, std::uint64_t bytes) {
    struct archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_options(a, "zip:compression=deflate");
    ASSERT_EQ(archive_write_open_filename(a, zip.c_str()), ARCHIVE_OK);
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, la_int64_t(bytes));
    ASSERT_EQ(archive_write_header(a, e), ARCHIVE_OK);
    const std::string zeros(1 << 20, '\0');
    // Zeros go out in 1 MiB pieces, the last one cut short: 2.5 MiB is written as 1, 1 and 0.5
    // MiB.
    for (std::uint64_t done = 0; done < bytes; done += zeros.size())
        archive_write_data(a, zeros.data(), size_t(std::min<std::uint64_t>(zeros.size(), bytes - done)));
    archive_entry_free(e);
    ASSERT_EQ(archive_write_close(a), ARCHIVE_OK);
    archive_write_free(a);
}

void declareCompressedSize(const std::filesystem::path& zip, std::uint32_t declared) {
    std::string bytes = contents(zip);
    using namespace std::string_view_literals;
    // Offset 20 of a central directory record holds the compressed size, just before the
    // uncompressed one at 24.
    rewrite(bytes, "PK\x01\x02"sv, 20, declared);
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testing_support
