#pragma once
// What a run reads and writes, counted the same way for the engine's run and its floor:
// by SQLite on every connection of the process (the rows its statements gave, the rows
// they inserted, changed or removed) and on the disk (the files the run left new or
// changed in the data folder, beside its database).
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace bench {

struct Counts {
    long rowsRead = 0, rowsWritten = 0, filesWritten = 0;
};

// Makes every connection opened from now on countable; called before the first opens.
void countConnections();

// Each statement's runs and the rows it gave, by its text.
struct Ran {
    long runs = 0, rows = 0;
};
using Statements = std::map<std::string, Ran>;

// What `run` did in `folder`, and with `statements` what each statement did.
Counts counted(const std::filesystem::path& folder, const std::function<void()>& run,
               Statements* statements = nullptr);
// The statements, most rows first.
void listStatements(const Statements& statements);

// The files of `folder` outside its database, by path (from the folder), with their
// size and time of change: what a run leaves written differs from what it found.
using FolderFiles = std::map<std::string, std::pair<long long, long long>>;
FolderFiles folderFiles(const std::filesystem::path& folder);

}  // namespace bench
