#pragma once
// The archives of billing exports: their names, the members each kind carries, making one
// from a staging folder and reading one back. Reading is what the recovery and transfer
// windows build on: it extracts into a private folder only the members the caller
// allows, refuses links, folders and oversized members, and leaves nothing behind when
// it refuses.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/archive/zip.h"

namespace factura::exports {

// One table of an export set: the table (its declared name) and the file it travels as.
struct Member {
    const char* table;
    const char* file;
};

// The invoice export set in the order its members are archived; an original's archive
// holds all of them, a complement's leaves the incentive results out.
const std::vector<Member>& invoiceMembers(bool original);
// The five members of an acute or consultation export.
const std::vector<Member>& acuteMembers();

// "27105.53" (original), "271050523.P1" (complement 1): coverage, centre, then the
// month and the last digit of the year, or the two-digit month, two-digit year and the
// complement. `presentation` 1 is the original, n+1 complement n.
std::string invoiceArchiveName(int coverage, int centre, long period, int presentation);
// "730412A.34" / "570312C.105": coverage, centre, "A." or "C.", month, year digit.
std::string acuteArchiveName(int coverage, int centre, long period, bool consultations);

// Other readings of the digits before the point: a coverage of `coverages` followed by a
// centre number other than ours. An archive named so on the association's server would
// overwrite that centre's. Empty when the name is only ours.
struct Reading {
    int coverage;
    long centre;
};
std::vector<Reading> otherReadings(const std::string& archiveName, int coverage, int centre,
                                   const std::vector<int>& coverages);

struct ArchiveResult {
    bool ok = true;
    std::string error;  // names the archive and says why it was refused
    explicit operator bool() const { return ok; }
};

// Writes `archive` holding exactly `members`, taken from `staging` under their file
// names; an older archive of that name is replaced only once the new one is complete.
ArchiveResult makeArchive(const std::filesystem::path& archive, const std::filesystem::path& staging,
                          const std::vector<Member>& members);

using ReadLimits = rt::archive::Limits;

// The most a member read back may unfold to per byte it takes in the archive.
inline constexpr std::uint64_t kMostUnfolding = 200;

// The installation's cap on what one archive read back may hold, whole and per member:
// "tarvio.ini" beside the program, [archivos] maximo_mb (2048 when not given); and
// kMostUnfolding.
ReadLimits readLimits();

// Extracts `archive` into `target` (made for it, empty), refusing it whole when a member
// is not in `allowed` (names compared ignoring case), is a folder or a link, appears
// twice, declares more than the limits or the free space allow, or holds more than it
// declares. `found` receives the allowed names present. Nothing stays of a refused one.
ArchiveResult readArchive(const std::filesystem::path& archive, const std::filesystem::path& target,
                          const std::vector<Member>& allowed, std::vector<std::string>& found,
                          const ReadLimits& limits = readLimits());

}  // namespace factura::exports
