#pragma once
// Ending a window from deep inside a run: the routine throws EndWindow (or a RunFailure,
// which is one) and the window (or the window's logic) catches it and closes. Files, locks
// and the transaction are released by their owners' destructors on the way out.
#include <exception>
#include <string>

#include "runtime/errors.h"

namespace rt {

struct EndWindow : std::exception {
    const char* what() const noexcept override { return "window ended"; }
};

// A run ended by a storage error it does not handle: the file, what was being done to it
// and the error as it stood.
class RunFailure : public EndWindow {
public:
    RunFailure(std::string file, std::string operation, ErrorState error = currentError())
        : file_(std::move(file)),
          operation_(std::move(operation)),
          error_(std::move(error)),
          what_(operation_ + " " + file_ + ": " + error_.text) {}

    const std::string& file() const { return file_; }
    const std::string& operation() const { return operation_; }
    const ErrorState& error() const { return error_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string file_;
    std::string operation_;
    ErrorState error_;
    std::string what_;
};

}  // namespace rt
