#pragma once
// What the recovery and transfer tests share: rows added to a live file of the station,
// member files written as an archive carries them, and archives made of them.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/storage/data_file.h"

namespace transfer_testing {

using Fill = std::function<void(rt::Record&)>;

// One row added to the live file (opened and closed around it).
void addLive(const rt::FileDef& def, const Fill& fill);
long liveRows(const rt::FileDef& def);
// The live rows, in record order.
std::vector<rt::Record> liveRecords(const rt::FileDef& def);

// A one-table member file at `file` holding one row per fill.
void writeMember(const rt::FileDef& def, const std::filesystem::path& file, const std::vector<Fill>& rows);

// The first three fields of every record of the transfer: coverage, affiliate, letter.
void identity(rt::Record& r, int coverage, long affiliate, const char* letter);

// Every file of `folder` (top level) zipped into `archive`.
void zipFolder(const std::filesystem::path& folder, const std::filesystem::path& archive);

// What a hostile sender makes of a member's table with its own SQL, and the words that
// refuse it.
struct Makeup {
    const char* why;
    std::string sql;
    std::string refusal;
};
std::vector<Makeup> hostileMakeups(const rt::FileDef& def);

// `work` run in a child process of its own storage, bounded in time and in the size of
// the files it writes, so that a reading that never ends fails the test instead of
// filling the disk; the text it returns, or nothing when the child did not end by itself.
std::optional<std::string> boundedRun(const std::filesystem::path& dataFolder, const std::function<std::string()>& work);

// Every file under `folder` with its size: what a refused archive must leave as it was.
std::map<std::string, std::uintmax_t> filesUnder(const std::filesystem::path& folder);

}  // namespace transfer_testing
