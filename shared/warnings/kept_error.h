#pragma once
// The kept error: a copy of the current error taken just before a rollback overwrites it,
// so that the next standard warning reports the failure and not the rollback.
//
// Kept per thread, like the current error, so a warning never shows an error that another
// window's thread kept.
#include <string>

namespace sh {

struct KeptError {
    long SAVEERRORCODE = 0;  // 0: nothing kept
    std::string SAVEERROR;   // up to 255 characters
    long SAVEFILEERRORCODE = 0;
    std::string SAVEFILEERROR;  // up to 255 characters
};

// This thread's kept error.
const KeptError& keptError();
void clearKeptError();

// Keeps the current error (even code 0) and rolls back the open transaction.
void STOREFILEERROR();

}  // namespace sh
