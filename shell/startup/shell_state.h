#pragma once
// What the main program keeps for its whole run beside the shared globals: the folder it
// was started from, the update installed, the frame's flags the shutdown reads, and the
// data files it holds open from start-up to shutdown.
#include <filesystem>

#include "shell/startup/shell_files.h"

namespace sh {

struct ShellState {
    std::filesystem::path programFolder;  // the current folder when the program started
    long installedUpdate = 0;             // the largest number in the update log; 0 none
    bool filesOpened = false;
    bool windowOpened = false;
    long response = 2;  // the frame's own response
    ShellFiles files;
};

// The data folder in force: GLO:PathArchivos without trailing blanks.
std::filesystem::path dataFolder();

}  // namespace sh
