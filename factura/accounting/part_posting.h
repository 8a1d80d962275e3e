#pragma once
// WINIPAM, WINPROFE and WINRESTO without a display: the posting of one invoice as one
// sale per part, each part in a transaction of its own over the accounting folders and
// the data folder, in which the header is marked as posted. The window (part_window.h)
// asks for the choice and calls postParts.
#include "factura/accounting/parts.h"
#include "factura/accounting/posting_windows.h"

namespace factura::accounting {

inline constexpr const char* kPartsDone = "PROCESO FINALIZADO";
inline constexpr const char* kNothingToPost = "SIN COMPROBANTES PARA CONTABILIZAR";
inline constexpr const char* kCoverageMissing = "Error al localizar cobertura ... ABORTANDO";

enum class PartsEnd {
    Done,             // every part of the choice was tried: the window closes
    CoverageMissing,  // nothing was posted; the window stays for another try
    Ended,            // refused or failed: the window closes (parts committed before stay)
};

// Posts invoice `code` of `coverage` by `choice` (1 separate sales, 2 one sale), the
// fiscal year in force today being `fiscalYear`.
PartsEnd postParts(Family family, long code, short coverage, int choice, long fiscalYear, PostingWindows& windows);

}  // namespace factura::accounting
