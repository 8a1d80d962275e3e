#include "runtime/storage/journal_fit.h"

#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

namespace rt {

namespace {

constexpr std::array<unsigned char, 8> kMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::int64_t kPendingByte = 0x40000000;

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

bool powerOfTwoIn(std::uint32_t v, std::uint32_t low, std::uint32_t high) {
    return v >= low && v <= high && (v & (v - 1)) == 0;
}

class Journal {
public:
    explicit Journal(const std::filesystem::path& path) : in_(path, std::ios::binary | std::ios::ate) {
        size_ = in_ ? std::int64_t(in_.tellg()) : 0;
    }
    std::int64_t size() const { return size_; }
    bool read(std::int64_t offset, void* out, std::size_t n) {
        if (offset < 0 || offset + std::int64_t(n) > size_) return false;
        in_.clear();
        in_.seekg(offset);
        return bool(in_.read(static_cast<char*>(out), std::streamsize(n)));
    }

private:
    std::ifstream in_;
    std::int64_t size_ = 0;
};

// A page SQLite would write back: the first image of each page, where the journal keeps it.
struct Played {
    std::uint32_t page;
    std::int64_t image;
};

}  // namespace

bool journalFitsDatabase(const std::filesystem::path& path, std::int64_t databaseSize, const DatabaseReader& read,
                         std::size_t spillRecords) {
    Journal journal(path);
    unsigned char header[28];
    // What SQLite reads the way it does: a header it does not take plays nothing back.
    if (!journal.read(0, header, sizeof header) || std::memcmp(header, kMagic.data(), kMagic.size()) != 0) return true;
    const std::uint32_t pages = bigEndian(header + 16), sector = bigEndian(header + 20),
                        pageSize = bigEndian(header + 24);
    if (!powerOfTwoIn(pageSize, 512, 65536) || !powerOfTwoIn(sector, 32, 65536) || journal.size() < sector) return true;
    const std::int64_t record = 4 + std::int64_t(pageSize) + 4;
    const std::uint32_t pendingPage = std::uint32_t(kPendingByte / pageSize) + 1;

    std::map<std::uint32_t, std::size_t> seen;
    std::vector<Played> played;
    std::uint32_t count = bigEndian(header + 8), checksumStart = bigEndian(header + 12);
    std::int64_t at = sector;
    std::vector<unsigned char> image(pageSize);
    for (bool more = true; more;) {
        const std::int64_t records = count == 0xffffffffu ? (journal.size() - at) / record : std::int64_t(count);
        for (std::int64_t i = 0; i < records; ++i, at += record) {
            unsigned char number[4], sum[4];
            // A record cut short, of page 0 or of the lock page, or whose checksum fails
            // ends the playback there.
            if (!journal.read(at, number, 4) || !journal.read(at + 4, image.data(), pageSize) ||
                !journal.read(at + 4 + pageSize, sum, 4)) {
                more = false;
                break;
            }
            const std::uint32_t page = bigEndian(number);
            std::uint32_t checksum = checksumStart;
            for (std::int64_t k = std::int64_t(pageSize) - 200; k > 0; k -= 200) checksum += image[std::size_t(k)];
            if (page == 0 || page == pendingPage || checksum != bigEndian(sum)) {
                more = false;
                break;
            }
            if (page <= pages && seen.emplace(page, played.size()).second) played.push_back({page, at + 4});
        }
        if (!more) break;
        // The next header starts at the next sector.
        at = (at + sector - 1) / sector * sector;
        unsigned char next[16];
        if (at + sector > journal.size() || !journal.read(at, next, sizeof next) ||
            std::memcmp(next, kMagic.data(), kMagic.size()) != 0)
            break;
        count = bigEndian(next + 8);
        checksumStart = bigEndian(next + 12);
        at += sector;
    }

    std::vector<unsigned char> stored(pageSize);
    if (auto first = seen.find(1); first != seen.end()) {
        // The commit writes page 1 first, with the counter one up: until then the page is
        // as the journal keeps it, byte for byte.
        if (databaseSize < pageSize || !read(0, int(pageSize), stored.data()) ||
            !journal.read(played[first->second].image, image.data(), pageSize))
            return false;
        const std::uint32_t before = bigEndian(image.data() + 24), now = bigEndian(stored.data() + 24);
        return now == before + 1 || stored == image;
    }
    if (pages == 0) {
        // The database was empty: the commit was its first, and wrote page 1 with the
        // counter at one (or nothing yet). One at another count was put in place since.
        if (databaseSize < pageSize) return true;
        return read(0, int(pageSize), stored.data()) && bigEndian(stored.data() + 24) == 1;
    }
    if (played.size() >= spillRecords) return true;
    if (databaseSize / pageSize != std::int64_t(pages)) return false;
    for (const Played& p : played)
        if (!read(std::int64_t(p.page - 1) * pageSize, int(pageSize), stored.data()) ||
            !journal.read(p.image, image.data(), pageSize) || stored != image)
            return false;
    return true;
}

}  // namespace rt
