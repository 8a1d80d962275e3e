#pragma once
// The steps the run drivers share: their questions, the checks of the period and of the
// invoices already in the folder, and the clean-up of the scratch files, each in a short
// transaction of its own. A failure there ends the window (rt::EndWindow).
#include <functional>
#include <optional>
#include <string>

#include "factura/run/engines.h"
#include "factura/run/run_frame.h"
#include "factura/run/run_windows.h"

namespace factura {

// What a driver works with: the window's run variables and windows, the engines, and the
// day the period is held against.
struct RunContext {
    RunVariables& vars;
    RunWindows& windows;
    const EngineRegistry& engines;
    long today;
};

// Another station keeps the files a run locks.
inline constexpr const char* kLockedTables =
    "Error al Bloquear Tablas..|Otro Usuario puede estar accediendo al archivo|Re-intente el proceso en unos "
    "segundos, Muchas Gracias ";

long firstOfMonth(long day);
// Months counted from year 0, so that two dates compare by year and month.
long monthIndex(long day);

// "Ingrese la mutual a facturar " or "Ingrese el periodo que desea facturar" when the
// window lacks one; otherwise the period is set to the 1st of its month.
bool coverageAndPeriodMissing(RunVariables& vars);

// The coverage, read into Mutuales' record (cleared when missing).
struct CoverageRow {
    int billingType = 0;
    bool textIsOne = false;  // its billing text, read as a number, is 1
};
std::optional<CoverageRow> readCoverage(int code);

// The centre's options (Parametros code 1), left in Parametros' record for the engines
// (cleared when missing): read when the billing window opens and again by every original
// run; a complement relies on the row read last.
void readCentreParameters(int centre);

// A question with its buttons relabelled for it alone: beep, the message with the
// exclamation icon, the captions put back. 0 when the box was closed without a button.
int ask(const std::string& text, const std::string& caption, const std::string& captions, int buttons,
        int defaultButton);

// "El Periodo que desea facturar supera al actual..." when the period's month is after
// today's; false when the user did not answer Si.
bool periodAfterTodayAccepted(const RunContext& run);

// A header of the coverage (any centre) in FactCab that `matches` accepts.
bool headerExists(int coverage, const std::function<bool(const rt::Record&)>& matches);
// A normal header of the centre, coverage, period and presentation.
bool normalHeaderExists(int centre, int coverage, long period, int presentation);

// The centre's invoice that was never numbered stops every run but the original: shows
// the two messages, copies its period, coverage and presentation into the run variables,
// filters the window on it; true then.
bool unnumberedVoucherStops(const RunContext& run);

// Empties PacUnicos in a transaction of its own; `loginFailure` is shown when it cannot start.
void emptyScratchList(const std::string& loginFailure);
// Clears the complement marks of every line of the coverage (and empties TempComp when
// asked) in a transaction of its own.
void clearComplementMarks(int coverage, bool emptyTempComp, const std::string& loginFailure);

// The window's end of a run: its lists refreshed and the selection read again.
void refreshWindow(const RunContext& run);

}  // namespace factura
