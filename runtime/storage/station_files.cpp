#include "runtime/storage/station_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "runtime/storage/lock_file.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

constexpr std::array<unsigned char, 8> kJournalMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

bool readAll(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

struct Station {
    bool lock = false, young = false;
    std::vector<fs::path> files;     // its database and that database's journal
    std::vector<fs::path> supers;    // its super-journals
    std::vector<fs::path> receipts;  // the receipts of its commits that went through
};

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string superJournalOf(const fs::path& journal) {
    // Its last bytes: the name's length and checksum (big-endian), then the journal magic;
    // the name just before them.
    std::ifstream in(journal, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size < 16) return {};
    // SQLite zeroes a header until it is synced, and plays back no journal starting with 0.
    char first = 0;
    in.seekg(0);
    if (!in.read(&first, 1) || first == 0) return {};
    unsigned char tail[16];
    in.seekg(size - 16);
    if (!in.read(reinterpret_cast<char*>(tail), 16)) return {};
    if (std::memcmp(tail + 8, kJournalMagic.data(), 8) != 0) return {};
    const std::uint32_t len = bigEndian(tail), sum = bigEndian(tail + 4);
    if (len == 0 || std::streamoff(len) > size - 16) return {};
    std::string name(len, '\0');
    in.seekg(size - 16 - std::streamoff(len));
    if (!in.read(name.data(), std::streamsize(len))) return {};
    std::uint32_t check = sum;
    for (char c : name) check -= std::uint32_t(static_cast<signed char>(c));  // as SQLite sums it
    if (check != 0) return {};
    name.resize(std::strlen(name.c_str()));
    return name;
}

bool journalsOfSuper(const fs::path& super, std::vector<std::string>& journals) {
    journals.clear();
    std::string list;
    if (!readAll(super, list)) return false;
    for (size_t at = 0; at < list.size();) {
        const size_t end = std::min(list.find('\0', at), list.size());
        if (end > at) journals.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    return true;
}

bool isSuperJournal(std::string_view name) {
    // SQLite names it after the connection's database: "-mj", six hex digits, "9", two more.
    if (name.size() < 12 || name.substr(name.size() - 12, 3) != "-mj") return false;
    for (char c : name.substr(name.size() - 9))
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

fs::path receiptOf(const fs::path& super) { return fs::path(super.string() + std::string(kReceiptSuffix)); }

std::string receiptText(const std::string& superName, const std::string& superContents) {
    return superName + '\0' + superContents;
}

bool readReceipt(const fs::path& receipt, std::string& superName, std::vector<std::string>& journals) {
    if (!journalsOfSuper(receipt, journals) || journals.empty()) return false;
    superName = journals.front();
    journals.erase(journals.begin());
    return true;
}

bool anyJournalNeeds(const std::vector<std::string>& journals, const std::string& superFile,
                     const std::function<std::string(const std::string&)>& real) {
    for (const std::string& child : journals) {
        const std::string path = real(child);
        if (path.empty()) return true;
        // The journal names it as its station wrote it; the station's id and the random end
        // of the name tell it apart from any other.
        const std::string pointed = superJournalOf(path);
        if (!pointed.empty() && fs::path(pointed).filename() == superFile) return true;
    }
    return false;
}

void removeStationLeftovers(const fs::path& locks, const std::function<std::string(const std::string&)>& real,
                            std::chrono::seconds minAge) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    std::map<std::string, Station> stations;
    for (const auto& entry : fs::directory_iterator(locks, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("station-", 0) != 0) continue;
        const auto dot = name.find('.');
        if (dot == std::string::npos) continue;
        Station& s = stations[name.substr(0, dot)];
        const std::string rest = name.substr(dot);
        std::error_code tec;
        const auto written = fs::last_write_time(entry.path(), tec);
        if (!tec && now - written < minAge) s.young = true;
        if (rest == ".lock")
            s.lock = true;
        else if (rest == ".db" || rest == ".db-journal")
            s.files.push_back(entry.path());
        else if (rest.rfind(".db-mj", 0) == 0 && endsWith(rest, kReceiptSuffix))
            s.receipts.push_back(entry.path());
        else if (rest.rfind(".db-mj", 0) == 0)
            s.supers.push_back(entry.path());
    }
    for (auto& [id, s] : stations) {
        if (s.young) continue;
        // A running station holds its lock; one that no longer runs holds nothing.
        LockFile alive(locks / (id + ".lock"));
        if (s.lock && !alive.lock(true)) continue;
        for (const auto& f : s.files) fs::remove(f, ec);
        bool kept = false;
        for (const auto& super : s.supers) {
            // It stays while it cannot be read, one of its journals still names it, or one
            // lies in a folder this station does not find (and may name it).
            std::vector<std::string> journals;
            const bool stays =
                !journalsOfSuper(super, journals) || anyJournalNeeds(journals, super.filename().string(), real);
            if (stays)
                kept = true;
            else
                fs::remove(super, ec);
        }
        for (const auto& receipt : s.receipts) {
            std::string superName;
            std::vector<std::string> journals;
            // One that cannot be read tells nothing.
            const bool stays = readReceipt(receipt, superName, journals) &&
                               anyJournalNeeds(journals, fs::path(superName).filename().string(), real);
            if (stays)
                kept = true;
            else
                fs::remove(receipt, ec);
        }
        if (!kept && s.lock) fs::remove(locks / (id + ".lock"), ec);
    }
}

}  // namespace rt
