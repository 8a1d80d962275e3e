// FACTURARBAJA and FACTURARBAJAMES: a discharged patient of a type-7 coverage is billed
// every month up to the month of his last dialysis as an ambulatory patient: the whole
// module before it, and that month shared to the day of the last dialysis.
#include "factura/run/discharge_rows.h"
#include "runtime/errors.h"
#include "factura/run/driver_steps.h"
#include "factura/run/run_frame.h"
#include "factura/types/type7/type7_run.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::type7 {

namespace {

// Bills a discharged patient of a type-7 coverage, in an original run and in a complement run.
// Both entry points go through openDischarged. It filters the current patient record, fetches his
// last discharge row, opens the invoice line and makes the user confirm the last dialysis date,
// which it keeps in the line's AUX8. Each path then scans orders, checks practices, reads the
// module, prices it through the module_amounts functions, writes the line and appends transport
// lines. The complement path afterwards writes AUTORIZADOFACTURAR 0 back to the patient. A refused
// question or failure stops the run instead of returning, so later steps test stopped().
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::PacientesFile& PAC = rec::Pacientes();

// Returns a reference to the invoice file's current record, so every field set through it lands on
// the line being built.
rt::Record& line() { return rt::fileOf(FAC1).rec(); }

// Zero stays zero; any other date becomes the 1st of its month, e.g. 17 March gives 1 March of the
// same year.
long firstOfMonth(long d) { return d == 0 ? 0 : rt::date(rt::yearOf(d), rt::monthOf(d), 1); }

}  // namespace

// A discharged patient of the centre whose last discharge is billed in the period: the line
// started with his last dialysis, which the user confirms. False for any other patient.
bool Type7Run::openDischarged(DischargeRow& d) {
    const rt::Record& p = rt::fileOf(PAC).rec();
    // The patient's centre must match the run's, his discharge code must be non-blank after
    // clipping and ESTADO must be 2; failing any of these returns before the line is touched.
    if (p.getLong(PAC.CODIGOCENTRO) != frame().vars().centre || rt::clip(p.getString(PAC.CODIGOALTA)).empty() ||
        p.getLong(PAC.ESTADO) != 2)
        return false;
    d = lastDischargeRow();
    // The row is filled even on rejection; only a found row whose month is at or after the billed
    // period and whose billed flag is 1 goes on.
    if (!d.found || d.month < period() || d.billed != 1) return false;

    startPatient();
    rt::Record& l = line();
    l.set(FAC1.AUX8, d.lastDialysis);
    // A zero date and a refused confirmation both stop the run, yet true is still returned:
    // callers carry on and rely on stopped() afterwards.
    if (d.lastDialysis == 0) {
        rt::message("Error al registrar fecha última diálisis paciente: " + name() + " ...EL PROCESO ABORTARÁ");
        stop();
    } else if (ask("La fecha de la ULTIMA DIÁLISIS COMO AMBULATORIO del paciente |de baja: " + name() + " es: " +
                       rt::format(static_cast<long long>(d.lastDialysis), "@d17") + "||ESTÁ UD. DE ACUERDO?",
                   "ATENCIÓN !!", ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) != rt::ButtonYes) {
        rt::message("El Proceso abortará");
        stop();
    }
    return true;
}

void Type7Run::dischargedPatient() {
    DischargeRow d;
    if (!openDischarged(d)) return;
    rt::Record& l = line();
    scanOrders(Scan::Original);
    const long kind = l.getLong(FAC1.TIPOPACIENTE);
    // Practices are checked unless the kind is 3 or 4 and the scan counted exactly one order.
    if (!((kind == 3 || kind == 4) && summary_.orders == 1)) checkPractices(Copy::Original);
    askDpca();
    readModule(true);
    additionalMark();
    l.set(FAC1.OTROTEXTO1, "");

    // Example: a last dialysis on 17 March gives 1 March; a February period bills the whole month,
    // a March period is prorated to 17 days, and an April period bills no module. A zero date
    // gives 0, which every non-zero period exceeds.
    const long lastMonth = firstOfMonth(d.lastDialysis);
    if (period() > lastMonth) return;
    const bool wholeMonth = period() < lastMonth;
    if (moduleKind(Copy::Original)) {
        if (coverage() == 27 && l.getLong(FAC1.AUX8) == 0)
            fail("No ha ingresado la fecha de la ÚLTIMA DIÁLISIS del paciente:  " + name() +
                 " .. de baja.. EL PROCESO ABORTARÁ");
        if (wholeMonth) {
            putModuleLine(dischargedWholeMonth(moduleInput(), summary_, prices()));
        } else {
            putModuleLine(dischargedLastMonth(moduleInput(), summary_, prices(), askWholeModule()));
            // The over-13-sessions question follows only the last-month pricing, not the
            // whole-month one.
            askSessionsOver13();
        }
        addLine("Error al intentar actualizar Factura Cuerpo...");
    }
    // A stop from the questions or pricing above ends here, before any transport field is reset.
    if (stopped()) return;
    // The transport type, long text and billing value are reset before the transport lines are
    // built on the same record.
    l.set(FAC1.TIPOTRASLADO, 0);
    l.set(FAC1.OTROTEXTOLARGO, "");
    l.set(FAC1.VALORFACTURACION, 0);
    if (transportFollows(false)) transportLines();
}

void Type7Run::dischargedComplementPatient() {
    DischargeRow d;
    if (!openDischarged(d)) return;
    rt::Record& l = line();
    scanOrders(Scan::ComplementDischarged);
    // Unlike the original path, only kind 4 with a single order skips the practice check.
    if (!(l.getLong(FAC1.TIPOPACIENTE) == 4 && summary_.orders == 1)) checkPractices(Copy::Complement);
    askDpca();
    readModule(false);
    {
        const auto& MUT = rec::Mutuales();
        auto& coverages = rt::fileOf(MUT);
        coverages.rec().clear();
        coverages.rec().set(MUT.CODIGO, coverage());
        // The coverage's record is fetched by code through KeyCodigoMutual; a non-zero result
        // aborts through fail, and the error state is cleared either way.
        if (coverages.get(MUT.KeyCodigoMutual) != 0) fail("Error al localizar Mutual...El proceso abortará");
        rt::clearError();
    }
    additionalMark();
    l.set(FAC1.OTROTEXTO1, "");

    // Earlier months and the discharge month itself are priced; the last-month flag compares the
    // period with the discharge row's month, not with the last dialysis month as the original path
    // does.
    if (period() <= d.month && moduleKind(Copy::Complement)) {
        if (coverage() == 27 && l.getLong(FAC1.AUX8) == 0)
            fail("No ha ingresado la fecha de la ÚLTIMA DIÁLISIS del paciente:  " + name() +
                 " .. de baja.. EL PROCESO ABORTARÁ");
        putModuleLine(complementDischarged(moduleInput(), summary_, prices(), period() == d.month, askWholeModule(),
                                           [this](long dates) { return askAcuteDates(dates); }));
        addLine("Error al intentar actualizar Factura Cuerpo...");
        // Transport lines are added only when nothing stopped the run and opcionFacturar is 1.
        if (!stopped() && frame().vars().opcionFacturar == 1 && transportFollows(false)) {
            l.set(FAC1.TIPOTRASLADO, 0);
            l.set(FAC1.OTROTEXTOLARGO, "");
            l.set(FAC1.VALORFACTURACION, 0);
            transportLines();
        }
    }
    // A discharged patient billed by a complement is billed no more, within the run.
    auto& patients = rt::fileOf(PAC);
    // Runs whether or not a module line was priced above; a zero from get means the patient record
    // was found.
    if (patients.get(PAC.KeyMutualAfi) == 0) {
        patients.rec().set(PAC.AUTORIZADOFACTURAR, 0);
        frame().write(patients, Write::Put, "Error al actualizar Pacientes...");
    }
    rt::clearError();
}

// Shows the declared sessions against the order's dated sessions and returns Yes only on the Yes
// button; any other answer stops the run before No is returned.
Answer Type7Run::askAcuteDates(long orderDates) {
    const std::string opening = kind_.kind == PAI ? "Se Ha especificado que el Paciente AGUDO INTERNADO: "
                                                  : "Se Ha especificado que el Paciente AGUDO: ";
    const int answer = ask(opening + name() + "|se realizó: " + std::to_string(line().getLong(FAC1.SESIONES)) +
                               " sesiones" + "|Mientras que las detalladas sobre la OP ascienden a : " +
                               std::to_string(orderDates) + " sesiones" +
                               "|EL CALCULO A FACTURAR SE EFECTIVIZARÁ SOBRE ESTAS ÚLTIMAS " + "||Está Ud. de acuerdo",
                           "!!  ATENCIÓN !!", ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
    if (answer == rt::ButtonYes) return Answer::Yes;
    stop();
    return Answer::No;
}

}  // namespace factura::type7
