#pragma once
// Session-sheet numbers: one more than the highest ever handed out in the data folder,
// kept in the Numerador file, so a deleted sheet's number is never given again.
#include <optional>

namespace matriz::sessions {

// The highest sheet number present (0 with none).
long highestSheet();
// Takes the next number inside the caller's transaction (which names Numerador), or in one
// of its own; nullopt when the counter could not be read or written (the error is current).
// `above`: a number the caller saw in use (the highest before its own deletions).
std::optional<long> takeSheetNumber(long above = 0);

}  // namespace matriz::sessions
