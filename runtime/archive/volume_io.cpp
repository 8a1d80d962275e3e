/*
 * VolumeWriter receives libarchive's output through a write callback and cuts it into files of
 * volumeSize_ bytes. It opens the next volume only when more bytes arrive after one is full, and a
 * volumeSize_ of zero keeps everything in the first file. VolumeReader first measures every volume
 * to build starts_, the offset of each one in the joined stream. It then serves libarchive's read,
 * seek and skip callbacks from position_, opening the volume that holds that position on demand,
 * and readAt uses the same lookup for direct reads. Both keep their last failure text in error_,
 * and the callbacks also copy it into the archive's error.
 */
#include "runtime/archive/volume_io.h"

#include "runtime/archive/archive_library.h"
#include "runtime/archive/zip.h"
#include "runtime/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rt::archive {

namespace fs = std::filesystem;

namespace {

// What a failed write of a volume says, right after it failed.
std::string writeFailure(const fs::path& volume) {
    // A full disk gets the shared diskFullText wording; any other errno is shown through strerror,
    // so this must run before another call can overwrite errno.
    if (errno == ENOSPC) return diskFullText(volume.string());
    return "No se pudo escribir " + volume.string() + ": " + std::strerror(errno);
}

}  // namespace

VolumeWriter::VolumeWriter(fs::path first, std::uint64_t volumeSize)
    : first_(std::move(first)), volumeSize_(volumeSize) {}

VolumeWriter::~VolumeWriter() {
    if (file_) std::fclose(file_);
}

int VolumeWriter::open(struct archive* a) {
    // Only a write callback is registered, with this object as client data, so opening and closing
    // volume files stays with write, finish and discard.
    return libarchive().writeOpen2(a, this, nullptr, &VolumeWriter::writeCallback, nullptr, nullptr);
}

la_ssize_t VolumeWriter::writeCallback(struct archive* a, void* self, const void* data, size_t size) {
    auto* w = static_cast<VolumeWriter*>(self);
    // The full size is reported only when every byte reached a file; otherwise error_ is copied
    // into the archive's error with EIO, and -1 tells libarchive the write failed.
    if (w->write(static_cast<const char*>(data), size)) return static_cast<la_ssize_t>(size);
    libarchive().setError(a, EIO, "%s", w->error_.c_str());
    return -1;
}

bool VolumeWriter::nextVolume() {
    // A failed close can mean buffered bytes never reached disk, so it fails under the name of the
    // volume just closed.
    if (file_ && std::fclose(file_) != 0) {
        file_ = nullptr;
        error_ = writeFailure(volumes_.back());
        return false;
    }
    // The index is the number of volumes made so far: after two volumes, index 2 gives first_ with
    // the extension .r01.
    fs::path p = volumePath(first_, int(volumes_.size()));
    file_ = std::fopen(p.c_str(), "wb");
    if (!file_) {
        error_ = "No se pudo crear " + p.string() + ": " + std::strerror(errno);
        return false;
    }
    // A path is recorded only once its file is open, so discard removes only files this writer
    // created.
    volumes_.push_back(p);
    inVolume_ = 0;
    return true;
}

bool VolumeWriter::write(const char* data, size_t size) {
    // One libarchive buffer may span volumes. With volumeSize_ 100 and inVolume_ 90, a 250-byte
    // write puts 10 bytes in the current volume, then 100, 100 and 40 in three new ones.
    while (size > 0) {
        // A new volume is opened only while bytes remain, so a write that exactly fills a volume
        // leaves no empty volume after it.
        if (!file_ || (volumeSize_ > 0 && inVolume_ == volumeSize_)) {
            if (!nextVolume()) return false;
        }
        size_t chunk = size;
        if (volumeSize_ > 0) chunk = size_t(std::min<std::uint64_t>(size, volumeSize_ - inVolume_));
        if (std::fwrite(data, 1, chunk, file_) != chunk) {
            error_ = writeFailure(volumes_.back());
            return false;
        }
        data += chunk;
        size -= chunk;
        inVolume_ += chunk;
    }
    return true;
}

bool VolumeWriter::finish() {
    // When nothing was ever written, no file exists yet; an empty first volume is made so the set
    // always has one.
    if (!file_ && volumes_.empty() && !nextVolume()) return false;
    if (file_) {
        int rc = std::fclose(file_);
        file_ = nullptr;
        if (rc != 0) {
            error_ = writeFailure(volumes_.back());
            return false;
        }
    }
    return true;
}

void VolumeWriter::discard() {
    // This is cleanup only: the close result and removal errors are ignored.
    if (file_) std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    for (const auto& v : volumes_) fs::remove(v, ec);
    volumes_.clear();
}

VolumeReader::VolumeReader(std::vector<fs::path> volumes) : volumes_(std::move(volumes)), buffer_(1 << 16) {}

VolumeReader::~VolumeReader() {
    if (file_) std::fclose(file_);
}

// Sizes are read once, and later calls return at once. Volumes of 100, 100 and 40 bytes give
// starts_ 0, 100, 200 and total_ 240.
bool VolumeReader::measure() {
    if (!starts_.empty()) return true;
    for (const auto& v : volumes_) {
        std::error_code ec;
        auto size = fs::file_size(v, ec);
        if (ec) {
            error_ = "No se pudo leer " + v.string();
            return false;
        }
        starts_.push_back(total_);
        total_ += size;
    }
    return true;
}

bool VolumeReader::readAt(std::uint64_t offset, char* out, size_t n) {
    // The test n > total_ - offset avoids computing offset + n, which could overflow.
    if (!measure() || offset > total_ || n > total_ - offset) return false;
    while (n > 0) {
        if (!openVolumeAt(offset)) return false;
        // These are the bytes left in the current volume from offset. With starts_ 0, 100, 200,
        // reading 30 bytes at offset 90 takes 10 from the first volume and 20 from the second.
        const std::uint64_t inVolume = (current_ + 1 < starts_.size() ? starts_[current_ + 1] : total_) - offset;
        const size_t chunk = size_t(std::min<std::uint64_t>(n, inVolume));
        if (std::fread(out, 1, chunk, file_) != chunk) {
            error_ = "No se pudo leer " + volumes_[current_].string();
            return false;
        }
        out += chunk;
        offset += chunk;
        n -= chunk;
    }
    return true;
}

bool VolumeReader::open(struct archive* a) {
    // The sizes must be known before libarchive starts, because the seek callback clamps to total_
    // and counts SEEK_END from it.
    if (!measure()) return false;
    libarchive().readSetCallbackData(a, this);
    libarchive().readSetReadCallback(a, &VolumeReader::readCallback);
    libarchive().readSetSeekCallback(a, &VolumeReader::seekCallback);
    libarchive().readSetSkipCallback(a, &VolumeReader::skipCallback);
    if (libarchive().readOpen1(a) != ARCHIVE_OK) {
        error_ = std::string("no es un archivo comprimido válido o está dañado") +
                 (libarchive().errorString(a) ? std::string(" (") + libarchive().errorString(a) + ")" : std::string());
        return false;
    }
    return true;
}

bool VolumeReader::openVolumeAt(std::uint64_t offset) {
    // The volume holding `offset`: the last one starting at or before it.
    size_t index = size_t(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
    // A volume is reopened only when it changes or none is open. The fseek below runs every time,
    // because seek and skip only move position_. Offset 100 over starts_ 0, 100, 200 maps to index
    // 1, not 0.
    if (index != current_ || !file_) {
        if (file_) std::fclose(file_);
        file_ = std::fopen(volumes_[index].c_str(), "rb");
        // current_ is set even when fopen fails; since file_ is then null, the next call tries the
        // open again.
        current_ = index;
        if (!file_) {
            error_ = "No se pudo leer " + volumes_[index].string();
            return false;
        }
    }
    return std::fseek(file_, long(offset - starts_[index]), SEEK_SET) == 0;
}

la_ssize_t VolumeReader::readCallback(struct archive* a, void* self, const void** buffer) {
    auto* r = static_cast<VolumeReader*>(self);
    *buffer = r->buffer_.data();
    // Empty volumes are stepped over; a read never spans two volumes.
    while (r->position_ < r->total_) {
        if (!r->openVolumeAt(r->position_)) {
            libarchive().setError(a, EIO, "%s", r->error_.c_str());
            return -1;
        }
        // fread stops at the end of the current file, so one buffer never holds bytes of two
        // volumes.
        size_t got = std::fread(r->buffer_.data(), 1, r->buffer_.size(), r->file_);
        if (got > 0) {
            r->position_ += got;
            return static_cast<la_ssize_t>(got);
        }
        if (std::ferror(r->file_)) {
            libarchive().setError(a, EIO, "No se pudo leer %s", r->volumes_[r->current_].c_str());
            return -1;
        }
        // Shorter than when measured: treat the rest of this volume as missing.
        if (r->current_ + 1 >= r->starts_.size()) break;
        r->position_ = r->starts_[r->current_ + 1];
    }
    // Returning zero at total_ reports the end of the stream to libarchive.
    return 0;
}

la_int64_t VolumeReader::seekCallback(struct archive*, void* self, la_int64_t offset, int whence) {
    auto* r = static_cast<VolumeReader*>(self);
    const la_int64_t total = la_int64_t(r->total_);
    la_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? la_int64_t(r->position_) : total;
    // A seek is clamped to 0..total_: SEEK_END with -22 on a 240-byte stream gives 218, and a
    // target past the end stops at 240.
    la_int64_t target = std::clamp<la_int64_t>(base + offset, 0, total);
    r->position_ = std::uint64_t(target);
    return target;
}

la_int64_t VolumeReader::skipCallback(struct archive*, void* self, la_int64_t request) {
    auto* r = static_cast<VolumeReader*>(self);
    // No more than what remains is skipped: a request of 100 with 30 bytes left moves to total_
    // and returns 30.
    la_int64_t step = std::min<la_int64_t>(request, la_int64_t(r->total_ - r->position_));
    r->position_ += std::uint64_t(step);
    return step;
}

}  // namespace rt::archive
