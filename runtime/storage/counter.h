#pragma once
// Taking the next number of a counter row (Numerador rows and the like) inside the
// caller's unit of work, or in one of its own: a counter taken in a run that is then
// rolled back keeps its number.
#include "runtime/storage/data_file.h"

namespace rt {

// The file's record holds the row's key fields (and what a new row carries besides).
// Reads the row by `key`, adds one to `number` and writes it back, or adds the row with
// 1 when it is missing; `taken` is the number written. The runtime's code; not 0: the
// counter is unchanged.
[[nodiscard]] int takeCounter(DataFile& file, Key key, Fld number, long long& taken, double wait = 1);

}  // namespace rt
