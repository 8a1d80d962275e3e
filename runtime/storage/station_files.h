#pragma once
// The files each station keeps in a folder's ".locks" while it runs: its connection's
// database ("station-<id>.db"), the lock that tells it is alive ("station-<id>.lock") and,
// during a commit over several folders, the super-journal beside its database and, once
// the commit went through, its receipt. A killed station leaves them behind; the next
// station to start removes those of stations that no longer run.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class LockFile;

// The name SQLite's journal of a database records for the commit over several folders it
// belongs to; empty when none, when the journal cannot be read, or when SQLite never
// plays it back (its header was never synced: it decides nothing).
std::string superJournalOf(const std::filesystem::path& journal);

// The journal names a super-journal lists, as SQLite wrote them; false when it cannot be read.
bool journalsOfSuper(const std::filesystem::path& super, std::vector<std::string>& journals);

// Whether `name` (a path or a name SQLite wrote) is a super-journal's.
bool isSuperJournal(std::string_view name);

// A commit over several folders goes through when SQLite deletes its super-journal: from
// then on a journal that names the missing super-journal is taken as committed. Just
// before, the receipt is written beside it ("<super-journal>.committed": the name SQLite
// knows the super-journal by, then the journals it lists), so that a folder that never
// held the super-journal (a copy) is told apart from one where the commit went through.
inline constexpr std::string_view kReceiptSuffix = ".committed";
std::filesystem::path receiptOf(const std::filesystem::path& super);
std::string receiptText(const std::string& superName, const std::string& superContents);
// The super-journal's name and its journals a receipt holds; false when it cannot be read.
bool readReceipt(const std::filesystem::path& receipt, std::string& superName, std::vector<std::string>& journals);
// Whether any of `journals` (names SQLite wrote) still names the super-journal whose file
// name is `superFile`, or lies where `real` finds no path: then what decides it must stay.
bool anyJournalNeeds(const std::vector<std::string>& journals, const std::string& superFile,
                     const std::function<std::string(const std::string&)>& real);

// Removes from `locks` the files of stations that no running station holds: their
// database, its journal, their lock, and each super-journal or receipt no journal still
// names (one that a journal names decides that journal's recovery: it stays). Files younger
// than `minAge` are left, so that a station making its files is never taken for dead.
// `real` turns a journal name as written in a super-journal into a path of this station;
// empty when this station cannot find its folder, and then the super-journal stays.
void removeStationLeftovers(const std::filesystem::path& locks,
                            const std::function<std::string(const std::string&)>& real,
                            std::chrono::seconds minAge = std::chrono::seconds(60));

}  // namespace rt
