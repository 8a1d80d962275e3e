// The monthly sheets window's printing: the period range, the sheet print options and the
// signer checks before the haemodialysis sheet.
#include "matriz/sessions/monthly_sheets.h"

#include <string>

#include "matriz/sessions/session_numbering.h"
#include "matriz/sessions/sheet_messages.h"
#include "matriz/sessions/sheet_procedures.h"
#include "matriz/sessions/sheet_state.h"
#include "records/firmantes_planillas.h"
#include "records/globals.h"
#include "records/pac_sesiones_mov.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/unit_of_work.h"
#include "shared/browse/browse_logic.h"

namespace matriz::sessions {

namespace {

constexpr const char* kAttention = "ATENCIÓN !!";
constexpr const char* kManyDoctors =
    "Ha especificado más de un profesional MÉDICO para incorporar en la planilla de hemodiálisis .... DEBE "
    "ESPECIFICAR SOLO UNO ... muchas gracias ..";
constexpr const char* kManyTechnicians =
    "Ha especificado más de un TÉCNICO para incorporar en la planilla de hemodiálisis .... DEBE ESPECIFICAR SOLO "
    "UNO ... muchas gracias ..";
constexpr const char* kCorrectNow = "||Desea corregir ahora?";

// False, said so, with more than one signer of a kind; with none, offers to name one.
bool oneSignerAtMost(int count, const char* tooMany, const char* noneQuestion) {
    if (count > 1) {
        tell(tooMany);
        return false;
    }
    // With no signer of the kind, the result is true whether or not the signer list was opened, so
    // printing goes on either way.
    if (count == 0 && askYes(noneQuestion, kAttention, ",SI,NO,,,,,"))
        call(sheetProcedures().BROWSEFIRMANTES, "BROWSEFIRMANTES");
    return true;
}

}  // namespace

// Walks the session days in KeyVarios order, period first, skipping other centres' days. This runs
// inside a unit of work on the movements file, and a failed start or commit aborts the run.
PeriodRange MonthlySheets::periodRange() {
    const auto& PAC51 = rec::PacSesionesMov();
    auto& mov = rt::fileOf(PAC51);
    PeriodRange range;
    rt::UnitOfWork unit;
    if (unit.start(1.0, {&mov}) != 0) abortRun(kPeriodRangeLogFailed);
    rt::FileCursor c(mov);
    c.set(PAC51.KeyVarios);
    while (c.next() == 0) {
        if (!rowOfCentre(c.rec())) continue;
        const long period = long(c.rec().getLong(PAC51.PERIODO));
        // For example, centre periods 10, 10, 11 set to to 10, then 10, then 11, and the loop
        // stops with {10, 11}. A single period gives from equal to to, and no rows give {0, 0}.
        if (range.from == 0) range.from = period;
        if (range.to <= range.from) range.to = period;
        if (range.to > range.from) break;
    }
    if (unit.commit() != 0) abortRun(kPeriodRangeLogFailed);
    return range;
}

// With a sheet code, only that sheet's days are scanned from KeyCodigo, stopping once the code
// changes, and the centre is not checked. With 0, the whole file is scanned in its default order
// and only this centre's days count. Returns true at the first complementary day.
bool MonthlySheets::anyComplementary(long sheet) {
    const auto& PAC51 = rec::PacSesionesMov();
    rt::FileCursor c(rt::fileOf(PAC51));
    if (sheet) {
        c.rec().clear();
        c.rec().set(PAC51.CODIGO, sheet);
        c.setFromRecord(PAC51.KeyCodigo);
    } else {
        c.setOrder();
    }
    while (c.next() == 0) {
        if (sheet && c.rec().getLong(PAC51.CODIGO) != sheet) break;
        if (c.rec().getLong(PAC51.TIPO) == kComplementary && (sheet || rowOfCentre(c.rec()))) return true;
    }
    return false;
}

void MonthlySheets::printSheets() {
    const auto& PAC51 = rec::PacSesionesMov();
    auto& procs = sheetProcedures();
    // The dialog's buttons map as follows: Abort is Opción A (every sheet of the period range),
    // Retry is Opción B (the highlighted row's sheet), and Cancel does nothing.
    const int option =
        ask("Ud. desea imprimir||Opción A:   TODAS LAS PLANILLAS DEL PERIODO||Opción B:   LA PLANILLA "
            "DEL PACIENTE SELECCIONADO||" +
                std::string(114, '.'),
            "ATENCION", ",,,Opción A,Opción B,,Cancelar,", rt::ButtonAbort | rt::ButtonRetry | rt::ButtonCancel,
            rt::ButtonAbort);
    if (option == rt::ButtonAbort) {
        // The range is read once before both questions, so originals and complementaries print
        // over the same from and to.
        const PeriodRange range = periodRange();
        if (askYes("A continuación se imprimirán |las planillas originales ||Desea Continuar ?", "ATENCIÓN  !!")) {
            notice(procs.PLANILLASORIGINALES);
            call(procs.IMPRIMEPLANILLA, "IMPRIMEPLANILLA", range.from, range.to, kOriginal);
            call(procs.IMPRIMEPLANILLATRAS, "IMPRIMEPLANILLATRAS", range.from, range.to, kOriginal);
        }
        if (askYes("A continuación se imprimirán |las planillas Complementarias ||Desea Continuar ?", "ATENCIÓN  !!")) {
            if (anyComplementary(0)) {
                notice(procs.PLANILLASCOMPLEMENTARIAS);
                call(procs.IMPRIMEPLANILLA, "IMPRIMEPLANILLA", range.from, range.to, kComplementary);
                call(procs.IMPRIMEPLANILLATRAS, "IMPRIMEPLANILLATRAS", range.from, range.to, kComplementary);
            } else {
                tell(kNoComplementary);
            }
        }
    } else if (option == rt::ButtonRetry) {
        // Nothing prints without a highlighted row; the sheet, the period and the TRASLADO flag
        // all come from that row's buffer.
        if (!list_ || list_->rows().empty()) return;
        const rt::Record row = list_->buffer();
        const long sheet = long(row.getLong(PAC51.CODIGO));
        const long period = long(row.getLong(PAC51.PERIODO));
        const bool transport = row.getLong(PAC51.TRASLADO) == 1;
        notice(procs.PLANILLASORIGINALES);
        call(procs.IMPRIMEPLANILLAUNICA, "IMPRIMEPLANILLAUNICA", period, kOriginal, sheet);
        // The second single-sheet pass runs only when the row's TRASLADO is 1, both for originals
        // and for complementaries.
        if (transport) call(procs.IMPRIMEPLANILLAUNICATRAS, "IMPRIMEPLANILLAUNICATRAS", period, kOriginal, sheet);
        if (anyComplementary(sheet)) {
            notice(procs.PLANILLASCOMPLEMENTARIAS);
            call(procs.IMPRIMEPLANILLAUNICA, "IMPRIMEPLANILLAUNICA", period, kComplementary, sheet);
            if (transport)
                call(procs.IMPRIMEPLANILLAUNICATRAS, "IMPRIMEPLANILLAUNICATRAS", period, kComplementary, sheet);
        } else {
            tell(kNoComplementary);
        }
    }
}

// Counts the ticked signers. The KeyCheck cursor starts at CHECK 1 and stops at the first row
// whose CHECK differs; ES 1 counts as a doctor, ES 2 as a technician, and any other ES counts as
// neither.
MonthlySheets::Signers MonthlySheets::countSigners() {
    const auto& FIR = rec::FirmantesPlanillas();
    rt::FileCursor c(rt::fileOf(FIR));
    c.rec().clear();
    c.rec().set(FIR.CHECK, 1);
    c.setFromRecord(FIR.KeyCheck);
    Signers s;
    while (c.next() == 0 && c.rec().getLong(FIR.CHECK) == 1) {
        if (c.rec().getLong(FIR.ES) == 1) ++s.doctors;
        if (c.rec().getLong(FIR.ES) == 2) ++s.technicians;
    }
    return s;
}

// Opens the signer list, then offers it once more for each kind that ends up with more than one
// signer, each offer made once.
void MonthlySheets::signers() {
    auto& procs = sheetProcedures();
    call(procs.BROWSEFIRMANTES, "BROWSEFIRMANTES");
    const Signers s = countSigners();
    if (s.doctors > 1 && askYes(std::string(kManyDoctors) + kCorrectNow, kAttention, ",SI,NO,,,,,"))
        call(procs.BROWSEFIRMANTES, "BROWSEFIRMANTES");
    if (s.technicians > 1 && askYes(std::string(kManyTechnicians) + kCorrectNow, kAttention, ",SI,NO,,,,,"))
        call(procs.BROWSEFIRMANTES, "BROWSEFIRMANTES");
}

void MonthlySheets::printHaemodialysis() {
    auto& procs = sheetProcedures();
    const Signers s = countSigners();
    // The doctor check runs first and the || stops there, so with both kinds in excess only the
    // doctor message shows. In either case the coverage prompt is never reached.
    if (!oneSignerAtMost(s.doctors, kManyDoctors,
                         "NO Ha especificado profesional MÉDICO alguno para ser incorporado en la planilla de "
                         "hemodiálisis ... ||Desea especificarlo ahora?") ||
        !oneSignerAtMost(s.technicians, kManyTechnicians,
                         "NO Ha especificado TÉCNICO alguno para ser incorporado en la planilla de hemodiálisis ... "
                         "||Desea especificarlo ahora?"))
        return;
    // Closing the coverage prompt cancels the printing.
    GlobalResponse = glo::RequestCompleted;
    call(procs.WINCOBERTURA, "WINCOBERTURA");
    // Nothing prints when the WINCOBERTURA procedure is not set.
    if (!procs.WINCOBERTURA || GlobalResponse == glo::RequestCancelled) return;
    const PeriodRange range = periodRange();
    // A chosen coverage prints through IMPRIMEPLANILLAHD with its code; coverage 0 goes to
    // IMPRIMEPLANILLAHDSC, which is passed 0.0.
    if (CoberturaPlanillaHD != 0)
        call(procs.IMPRIMEPLANILLAHD, "IMPRIMEPLANILLAHD", range.from, range.to, double(CoberturaPlanillaHD));
    else
        call(procs.IMPRIMEPLANILLAHDSC, "IMPRIMEPLANILLAHDSC", range.from, range.to, 0.0);
}

}  // namespace matriz::sessions
