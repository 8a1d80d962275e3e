/*
 * Bills the ambulance and the eight practices that a patient's PacModul row marks, each as its own
 * body line. A fixed table pairs each practice's mark field with its question, line kind, amount
 * source, practice code and label. billPractices walks that table in order: it asks through
 * confirm, fills the line with practiceLine and writes it with the variant's failure text at the
 * same index. The two PracticeVariant accessors supply those failure texts, whether the vascular
 * transport is asked, and the fallback catheter code. ADICIONALESTIPO3 runs both steps with the
 * discharged complement variant.
 */
#include "factura/types/type3/practice_items.h"
#include "factura/run/patient_scan.h"

#include "factura/run/driver_steps.h"
#include "factura/run/run_frame.h"
#include "factura/run/patient_rules.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"

namespace factura::type3 {

namespace {

// Failure text of the ambulance line in ADICIONALESTIPO3 and of the discharged variant's first
// five practices.
constexpr const char* kDistance = "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...";
constexpr const char* kMarked = "Ud. ha especificado en el paciente:";

// Coverage takes the price field the table names from the coverage's record; Vascular derives the
// amount from the module's distance.
enum class Amount { Coverage, Vascular };

// One row of kPractices: a nonzero value in `mark` selects it, and a null `code` falls back to the
// variant's catheterCode.
struct Practice {
    rt::Fld rec::PacModulFile::*mark;
    const char* opening;
    const char* item;
    int kind;
    Amount amount;
    rt::Fld rec::MutualesFile::*price;  // Amount::Coverage
    const char* code;                   // nullptr: the variant's catheter code
    const char* label;
};

using P = rec::PacModulFile;
using M = rec::MutualesFile;
// Row order is part of the contract: row i is written with variant.failures[i], so a row added or
// moved here must be matched in both variants' eight-entry arrays.
const Practice kPractices[] = {
    {&P::COLOCACATETER, kMarked, " FAV Gastos Quirofano y Honorarios", 40, Amount::Coverage, &M::IMPORTEFAV, "70607",
     "GQyH"},
    {&P::EXTRECATETER, kMarked, " Extracción de Cateter Temporario Doble Lumen para HD", 41, Amount::Coverage,
     &M::IMPORTEECTDLHD, "275016", "ECTDLHD"},
    {&P::RECOLOCACATETER, kMarked, " Interconsulta Especializada en Internación", 42, Amount::Coverage, &M::IMPORTEICEI,
     "425003", "ICEI"},
    {&P::PROTESISVASCULAR, kMarked, " Protesis Vascular, Provisión, Anestesista, Quirofano y Honorarios", 43,
     Amount::Coverage, &M::IMPORTEPPAQH, "", "PPAQH"},
    {&P::SINEXTRAS, "Ud. ha especificado que en el paciente:", " incluye Traslado Vascular ", 44, Amount::Vascular,
     nullptr, "406066", "Traslado Vascular"},
    {&P::CATETERHEMODIALISIS, kMarked, " Cateter para Hemodiálisis (Provisión/Incersión) ", 45, Amount::Coverage,
     &M::IMPORTECHPI, nullptr, "CHPI"},
    {&P::OBSTRUCCIONTESIO, kMarked, " Obstrucción de Cateter Tesio", 47, Amount::Coverage, &M::IMPORTEOCT, "", "OCT"},
    {&P::NOFACTURAMODULO, kMarked, " Extracción de Cateter Permanente", 48, Amount::Coverage, &M::IMPORTEECP, "",
     "ECP"},
};

// "ABORTAR" (the default) ends the run; any other answer goes on.
void confirm(RunFrame& frame, const std::string& opening, const std::string& item) {
    // Any answer other than ButtonAbort returns and lets the caller build and write the line.
    if (ask(opening + lineName() + item + "||ESTÁ UD. DE ACUERDO ?", "ATENCION !!", ",,,ABORTAR,CONTINUAR,,,",
            rt::ButtonAbort | rt::ButtonRetry, rt::ButtonAbort) == rt::ButtonAbort)
        frame.ABORTATRANSACCION();
}

// Sets only the kind, key and label of the line being built; the other fields keep what the line
// already holds, and writeLine supplies the amount.
void practiceLine(RunFrame& frame, int kind, const std::string& code, const char* label) {
    const auto& FAC1 = rec::FacCue();
    rt::Record& line = frame.lines().rec();
    line.set(FAC1.FACTURA, kind);
    line.set(FAC1.CLAVE, code);
    line.set(FAC1.OTROTEXTO1, label);
}

}  // namespace

// Built once on first call. The catheter code is blank, so the CHPI row, whose table code is null,
// is keyed blank. The vascular transport is asked.
const PracticeVariant& complementDischargedPractices() {
    static const PracticeVariant v{
        {kDistance, kDistance, kDistance, kDistance, kDistance,
         "Error al intentar actualizar Factura Cuerpo (Cateter para Hemodiálisis "
         "(Provisión/Incersión))...",
         "Error al intentar actualizar Factura Cuerpo (Obstruccion de Cateter Tesio)...",
         "Error al intentar actualizar Factura Cuerpo (Extracción de Cateter Permanente)..."},
        true,
        ""};
    return v;
}

// The vascular transport is billed without a question, and the CHPI row is keyed "805010".
const PracticeVariant& complementActivePractices() {
    static const PracticeVariant v{
        {"Error al intentar actualizar Factura Cuerpo (FAV Gastos Quirofano y Honorarios)...",
         "Error al intentar actualizar Factura Cuerpo (Extraccion Cateter Temporario Doble Lumen para HD)...",
         "Error al intentar actualizar Factura Cuerpo (Interconsulta Especializada en Internacion)...",
         "Error al intentar actualizar Factura Cuerpo (Protesis Vascular, Provisión, Anestesista, Quirofano y "
         "Honorarios)...",
         "Error al intentar actualizar Factura Cuerpo (Traslado Vascular incluye asistencia enfermeria por km)...",
         "Error al intentar actualizar Factura Cuerpo (Cateter para Hemodiálisis (Provisión/Incersión))...",
         "Error al intentar actualizar Factura Cuerpo (Obstruccion de Cateter Tesio)...",
         "Error al intentar actualizar Factura Cuerpo (Extracción de Cateter Permanente)..."},
        false,
        "805010"};
    return v;
}

void billAmbulance(RunFrame& frame, const std::string& failure) {
    const auto& PAC3 = rec::PacModul();
    const rt::Record& module = rt::fileOf(PAC3).rec();
    // A zero AMBULANCIA means neither a question nor a line.
    if (module.getLong(PAC3.AMBULANCIA) == 0) return;
    confirm(frame, "Ud. ha especificado que el paciente:", " se TRASLADÓ EN AMBULANCIA");
    practiceLine(frame, 10, "", "Ambulancia");
    // The amount is the module's own ambulance amount, not a coverage price.
    frame.writeLine(module.getDecimal(PAC3.IMPORTEAMBULANCIA), failure);
}

void billPractices(RunFrame& frame, const PracticeVariant& variant) {
    const auto& PAC3 = rec::PacModul();
    const auto& MUT = rec::Mutuales();
    const rt::Record& module = rt::fileOf(PAC3).rec();
    const rt::Record& coverage = rt::fileOf(MUT).rec();
    for (std::size_t i = 0; i < std::size(kPractices); ++i) {
        const Practice& p = kPractices[i];
        // An unmarked practice is skipped before any question is shown.
        if (module.getDecimal(PAC3.*p.mark).isZero()) continue;
        const bool vascular = p.amount == Amount::Vascular;
        // Every coverage-priced practice is asked; the vascular one only when the variant says so.
        // ABORTAR ends the run before its line is built.
        if (!vascular || variant.vascularAsks) confirm(frame, p.opening, p.item);
        // Example: a distance of 12.5 and a KMVALORVASCULAR of 3 give 12.5 × 2 × 3 = 75. A
        // coverage price is converted with two decimals.
        const rt::Decimal amount =
            vascular ? module.getDecimal(PAC3.DISTANCIA) * rt::Decimal(2) * coverage.getDecimal(MUT.KMVALORVASCULAR)
                     : rt::Decimal::fromDouble(coverage.getReal(MUT.*p.price), 2);
        // Only the vascular transport is dropped at 0, even after being asked; a coverage practice
        // whose price is 0 still writes its line.
        if (vascular && amount.isZero()) continue;
        practiceLine(frame, p.kind, p.code ? p.code : variant.catheterCode, p.label);
        frame.writeLine(amount, variant.failures[i]);
    }
}

// The ambulance comes first, then the practices, both with the discharged complement's texts.
void ADICIONALESTIPO3(RunFrame& frame) {
    billAmbulance(frame, kDistance);
    billPractices(frame, complementDischargedPractices());
}

}  // namespace factura::type3
