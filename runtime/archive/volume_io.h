#pragma once
// Byte streams over a volume set: the writer cuts what libarchive writes into volumes,
// the reader presents the volumes as one seekable stream. Internal to rt_archive.
#include <archive.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace rt::archive {

class VolumeWriter {
public:
    VolumeWriter(std::filesystem::path first, std::uint64_t volumeSize);
    ~VolumeWriter();

    // Hands the stream to libarchive's writer.
    int open(struct archive* a);
    // Closes the last volume; false when a write failed. Makes the first volume even
    // when nothing was written.
    bool finish();
    // Removes every volume written (after a failure).
    void discard();

    const std::vector<std::filesystem::path>& volumes() const { return volumes_; }
    const std::string& error() const { return error_; }

private:
    static la_ssize_t writeCallback(struct archive*, void* self, const void* data, size_t size);
    bool write(const char* data, size_t size);
    bool nextVolume();

    std::filesystem::path first_;
    std::uint64_t volumeSize_;
    std::uint64_t inVolume_ = 0;
    std::FILE* file_ = nullptr;
    std::vector<std::filesystem::path> volumes_;
    std::string error_;
};

class VolumeReader {
public:
    explicit VolumeReader(std::vector<std::filesystem::path> volumes);
    ~VolumeReader();

    // Opens libarchive's reader on the joined stream; false with error() on failure.
    bool open(struct archive* a);
    // Measures the volumes without a reader (open() does it too); false with error().
    bool measure();
    // `n` bytes of the joined stream from `offset`, across volumes; false when fewer exist.
    bool readAt(std::uint64_t offset, char* out, size_t n);
    std::uint64_t size() const { return total_; }
    const std::string& error() const { return error_; }

private:
    static la_ssize_t readCallback(struct archive*, void* self, const void** buffer);
    static la_int64_t seekCallback(struct archive*, void* self, la_int64_t offset, int whence);
    static la_int64_t skipCallback(struct archive*, void* self, la_int64_t request);
    bool openVolumeAt(std::uint64_t offset);

    std::vector<std::filesystem::path> volumes_;
    std::vector<std::uint64_t> starts_;  // offset of each volume in the joined stream
    std::uint64_t total_ = 0;
    std::uint64_t position_ = 0;
    size_t current_ = SIZE_MAX;
    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::string error_;
};

}  // namespace rt::archive
