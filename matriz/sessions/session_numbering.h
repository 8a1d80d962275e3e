#pragma once
// The numbering of a sheet's session days: the first p sessions of a month (p prescribed)
// form the original sheet, numbered 1 to p; the rest the complementary sheet, numbered
// from 1 again. Each sheet and period is counted by itself.
#include <string>

namespace matriz::sessions {

inline constexpr int kOriginal = 1;
inline constexpr int kComplementary = 2;

struct ItemKind {
    int item = 0;
    int kind = 0;
    friend bool operator==(const ItemKind&, const ItemKind&) = default;
};

// The n-th session counted (from 1) with p prescribed.
ItemKind numberFor(int n, int prescribed);

inline constexpr const char* kNumberingLogFailed = "Error al loguear Tablas... |IMPOSIBLE ACTUALIZAR PLANILLAS";
inline constexpr const char* kNumberingWriteFailed = "Error al corregir item en tabla de movimientos";

// Renumbers the session days of one sheet and period in one transaction. A transaction
// that cannot start or a failed write shows its message, rolls back and ends the window
// (throws rt::EndWindow).
void NUMERARSESIONES(long sheet, long period, int prescribed);
// The same for every period of the sheet, each period counted from 1 (after a calendar).
void NUMERARSESIONES(long sheet, int prescribed);

// The same for every sheet of the current centre in one period, in one transaction (after
// the prescribed sessions changed, so that no sheet keeps the old count).
void renumberPeriod(long period, int prescribed);

// Ends the window after a failed step: its message, the open transaction rolled back by
// its owner on the way out, the error beep.
[[noreturn]] void abortRun(const std::string& text);

}  // namespace matriz::sessions
