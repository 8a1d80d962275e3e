#pragma once
// The runtime's current error: every storage verb sets it, the standard warnings read it.
#include <string>
#include <string_view>

namespace rt {

// Error codes the system branches on.
enum ErrorCode : int {
    NoError = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    FileLocked = 32,
    RecordNotAvailable = 33,
    RecordNotFound = 35,
    InvalidDataFile = 36,
    FileNotOpen = 37,
    DuplicateKey = 40,
    RecordHeld = 43,
    KeysNeedRebuild = 46,
    InvalidRecordDeclaration = 47,
    UnableToLogTransaction = 48,
    FileAlreadyOpen = 52,
    NoCreateAttribute = 54,
    LogoutAlreadyActive = 56,
    ExclusiveAccessRequired = 63,
    FunctionNotSupported = 80,
    RecordChangedByAnotherStation = 89,
    FileSystemError = 90,
    NoLogoutActive = 91,
};

// The runtime's text for an error code ("Record Not Found" for 35 ...).
std::string errorText(int code);

struct ErrorState {
    int code = 0;
    std::string text;      // the runtime's text
    int fileCode = 0;      // the driver's own code (meaningful with code 90)
    std::string fileText;  // the driver's text
    bool diskFull = false;  // code 90 because the disk was full: fileText says so to the clerk
};

// The current error of this thread.
const ErrorState& currentError();
int errorCode();
// Sets the current error; text defaults to errorText(code).
void setError(int code);
void setError(int code, std::string_view text);
// Sets code 90 with the driver's own code and text.
void setFileError(int driverCode, std::string_view driverText);
// Sets code 90 for a write that found no room on the disk of `where` (a folder or a
// file): the driver's code, and diskFullText as its text.
void setDiskFullError(int driverCode, std::string_view where);
// "No hay espacio en el disco ...", naming `where`.
std::string diskFullText(std::string_view where);
// The reason a message that shows the current error's number adds for the clerk when the
// number alone does not say it (a full disk), once per failure; empty otherwise.
std::string untoldReason(std::string_view message);
void clearError();
// Puts back an error kept across steps that set their own (a rollback after a failure).
void restoreError(const ErrorState& kept);

}  // namespace rt
