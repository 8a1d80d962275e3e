#pragma once
// The data files the main program keeps open from start-up to shutdown, opened and closed
// in one fixed order, and the mark every running main program leaves in the data folder
// so that the shutdown can tell whether another station still works there.
#include <filesystem>
#include <memory>
#include <vector>

#include "runtime/storage/lock_file.h"
#include "shared/files/checkopen.h"
#include "shared/files/station_mark.h"

namespace sh {

class ShellFiles {
public:
    ShellFiles() = default;
    ~ShellFiles() { close(); }
    ShellFiles(const ShellFiles&) = delete;
    ShellFiles& operator=(const ShellFiles&) = delete;

    // Opens Actual, Centros, Cumples, INLINE, Numerador, Parametros, PathArchivos and
    // PathSistema of the data folder, each through its open counter, and joins the
    // stations at work there.
    void open(const std::filesystem::path& dataFolder);
    // Closes them in the same order and leaves the stations.
    void close();
    // Lowers the counter of one of them (closing it at 0) ahead of the others.
    void letGo(rt::DataFile& file);

private:
    void take(rt::DataFile& file);

    std::vector<rt::DataFile*> files_;
    std::unique_ptr<rt::LockFile> presence_;
};

}  // namespace sh
