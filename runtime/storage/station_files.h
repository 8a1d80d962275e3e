#pragma once
// The files each station keeps in a folder's ".locks" while it runs: its connection's
// database ("station-<id>.db"), the lock that tells it is alive ("station-<id>.lock") and,
// during a commit over several folders, the super-journal beside its database. A killed
// station leaves them behind; the next station to start removes those of stations that
// no longer run.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class LockFile;

// The name SQLite's journal of a database records for the commit over several folders it
// belongs to; empty when none (or the journal cannot be read).
std::string superJournalOf(const std::filesystem::path& journal);

// The journal names a super-journal lists, as SQLite wrote them; false when it cannot be read.
bool journalsOfSuper(const std::filesystem::path& super, std::vector<std::string>& journals);

// Whether `name` (a path or a name SQLite wrote) is a super-journal's.
bool isSuperJournal(std::string_view name);

// Removes from `locks` the files of stations that no running station holds: their
// database, its journal, their lock, and each super-journal no journal still names (a
// super-journal that one names decides that journal's recovery: it stays). Files younger
// than `minAge` are left, so that a station making its files is never taken for dead.
// `real` turns a journal name as written in a super-journal into a path of this station;
// empty when this station cannot find its folder, and then the super-journal stays.
void removeStationLeftovers(const std::filesystem::path& locks,
                            const std::function<std::string(const std::string&)>& real,
                            std::chrono::seconds minAge = std::chrono::seconds(60));

}  // namespace rt
