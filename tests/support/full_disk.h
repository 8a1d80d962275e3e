#pragma once
// A disk that fills up under one folder: writes that make its files longer fail as they
// do on a full disk (ENOSPC) once a given number of them went through, and its file system
// reports no room, whoever writes (our code, the standard library, SQLite). An executable
// gets it by linking the `full_disk` object library.
#include <filesystem>

namespace testing_support::full_disk {

// From now on, writes that need room under `folder` fail after `writesLeft` more succeed.
void fill(const std::filesystem::path& folder, int writesLeft = 0);
// Room again everywhere.
void clear();
// Writes refused since the last fill.
int refused();

// Fills `folder` for the life of the object.
class Filled {
public:
    explicit Filled(const std::filesystem::path& folder, int writesLeft = 0) { fill(folder, writesLeft); }
    ~Filled() { clear(); }
    Filled(const Filled&) = delete;
    Filled& operator=(const Filled&) = delete;
};

}  // namespace testing_support::full_disk
