#pragma once
// Ending a window from deep inside a run: the routine throws EndWindow and the window
// (or the window's logic) catches it and closes. Files, locks and the transaction are
// released by their owners' destructors on the way out.

namespace rt {

struct EndWindow {};

}  // namespace rt
