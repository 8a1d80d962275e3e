/*
 * Keeps a per-thread copy of the current error codes and texts, each text cut to 255 characters,
 * then rolls back the open transaction. clearKeptError() resets the copy to zero codes.
 */
#include "shared/warnings/kept_error.h"

#include "runtime/errors.h"
#include "runtime/open_transaction.h"
#include "shared/warnings/texts.h"

namespace sh {

namespace {
thread_local KeptError kept;
constexpr std::size_t kKeptTextChars = 255;
}  // namespace

const KeptError& keptError() { return kept; }

void clearKeptError() { kept = KeptError{}; }

void STOREFILEERROR() {
    const rt::ErrorState& e = rt::currentError();
    kept.SAVEERRORCODE = e.code;
    kept.SAVEERROR = cutChars(e.text, kKeptTextChars);
    kept.SAVEFILEERRORCODE = e.fileCode;
    kept.SAVEFILEERROR = cutChars(e.fileText, kKeptTextChars);
    rt::rollbackOpenTransaction();
}

}  // namespace sh
