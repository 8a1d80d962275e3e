#pragma once
// Numerador (NUM): named counters, one row per code. The fixed rows keep their codes; the
// per-coverage and per-centre counters live in ranges of their own, so that coverage or
// centre 5 never lands on the invoice counter.
#include <string>

#include "runtime/storage/decl.h"

namespace rt {
class DataFile;
}

namespace rec {

struct NumeradorFile : rt::FileDef {
    NumeradorFile() : FileDef("Numerador", "NUM") {}
    rt::Fld CODIGO = longField("CODIGO");
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 30);
    rt::Fld NUMERADOR = longField("NUMERADOR");  // the last value handed out
    rt::Key KeyNumerador = key("KeyNumerador", {CODIGO}, rt::Primary);
};

const NumeradorFile& Numerador();

// The fixed rows.
namespace numerador {
inline constexpr long kHistoricoMails = 1;
inline constexpr long kProfesionales = 2;
inline constexpr long kFacturas = 5;
inline constexpr long kControlFechaBackup = 6;
// The last session-sheet number handed out: a deleted sheet's number is never given again.
inline constexpr long kPlanillasSesiones = 7;

// Coverage and centre codes are SHORTs, so each range holds them all.
inline constexpr long kCoverageRows = 100000;
inline constexpr long kCentreRows = 200000;
inline long coverageRow(int coverage) { return kCoverageRows + coverage; }
inline long centreRow(int centre) { return kCentreRows + centre; }

// Takes the next number of a row inside the caller's unit of work (or in one of its own,
// when none is open): a counter taken in a run that is then rolled back keeps its number.
// A missing row is added
// with `first`, a present one goes up by one (its description rewritten when asked). The
// number taken is left in NUM:NUMERADOR of the file's record.
struct Taken {
    int rc = 0;          // the read's or the write's code
    bool added = false;  // the row was new
};
Taken takeNumber(rt::DataFile& numerador, long row, const std::string& description, long first,
                 bool rewriteDescription);
}  // namespace numerador

}  // namespace rec
