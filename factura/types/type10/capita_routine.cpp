/*
 * Provides two routines a type-10 engine calls in the middle of its patient loop, on the line
 * record it is building. Both read the run's coverage into the Mutuales buffer, then the patient's
 * billing module and its price row. They copy the module's type, billing code, authorisation date
 * and name onto the line. CAPITATIPO10 acts only on patients of coverage 7316 and replaces the
 * engine's amount by the pro-rated discharge amount. CAPITAYTRASLADOTIPO10 sets the capita and
 * adds transport by dialysis type through TRASLADOTIPO10.
 */
#include "factura/types/type10/capita_routine.h"

#include <string>

#include "factura/run/billing_rules.h"
#include "factura/run/module_lookup.h"
#include "factura/run/patient_rules.h"
#include "factura/run/run_frame.h"
#include "factura/types/type10/transport_routine.h"
#include "factura/types/type10/type10_prices.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"

namespace factura::type10 {

namespace {

const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::ModulosFile& MOD = rec::Modulos();

// This is the name as already copied onto the line, not re-read from the patient row.
std::string fullName(const rt::Record& line) { return line.getString(FAC1.NOMBRE); }

// A failed look-up of these routines: the notice, then rollback with a beep.
[[noreturn]] void stop(RunFrame& frame, const std::string& text) {
    rt::beep();
    refuse(frame, text);
}

// Unlike the type-1 routine, a failed read always reports, through frame.fail with the error
// number.
void readCoverage(RunFrame& frame) {
    auto& coverages = rt::fileOf(MUT);
    coverages.rec().clear();
    coverages.rec().set(MUT.CODIGO, frame.vars().coverage);
    if (const int rc = coverages.get(MUT.KeyCodigoMutual)) frame.fail("Error de localización importe de Capita...", rc);
}

// The patient's module and its price row; the line takes the module's fields.
void readModuleOfLine(RunFrame& frame) {
    rt::Record& line = frame.lines().rec();
    // The missing-module text that readBillingModule returns is not shown; this notice names the
    // patient instead.
    if (readBillingModule())
        stop(frame, "No se ha hallado el módulo del paciente: " + fullName(line) +
                        "  .... por favor especifíquelo (MODULO ESPECIAL DE FACTURACIÓN)");
    const rt::Record& module = rt::fileOf(PAC3).rec();
    // A non-zero result of reading the patient's module from the module table fails the run with
    // its error number.
    if (const int rc = readModule(MOD, module.getString(PAC3.MODULO)))
        frame.fail("Error al localizar importe de Capita.(1)..", rc);
    line.setFrom(FAC1.FACTURA, module, PAC3.TIPOMODULO);
    // CLAVE holds the module row's billing code as decimal text.
    line.set(FAC1.CLAVE, std::to_string(rt::fileOf(MOD).rec().getLong(MOD.CODIGOFACTURACION)));
    line.setFrom(FAC1.FECHAPRIMERADIALISIS, module, PAC3.FECHAAUTORIZACION);
    line.setFrom(FAC1.OTROTEXTO1, module, PAC3.MODULO);
    // The authorisation date is checked only after the module fields are on the line, so the stop
    // notice can name the patient.
    if (module.getLong(PAC3.FECHAAUTORIZACION) == 0)
        stop(frame, "No se ha hallado la fecha a partir de la cual |se autoriza a facturar al paciente: |" +
                        fullName(line) + "|Por favor especifíquela accediendo al |MODULO ESPECIAL DE FACTURACIÓN");
}

void authorisedLater(rt::Record& line) {
    rt::message("La fecha de autorización  para facturar del paciente: " + fullName(line) +
                "|es superior al periodo que desea facturar...");
    // Zeroes FAC1:IMPORTE; each caller decides what it returns.
    line.set(FAC1.IMPORTE, 0.0);
}

}  // namespace

rt::Decimal CAPITATIPO10(RunFrame& frame, const ExitValues& exit, const rt::Decimal& amount) {
    rt::Record& line = frame.lines().rec();
    readCoverage(frame);
    // The OTRONUMAUX2 mark is set for every caller, before the coverage filter.
    line.set(FAC1.OTRONUMAUX2, 2);
    // For any other coverage, the coverage has been read and the mark set, and the engine's amount
    // comes back unchanged.
    if (rt::fileOf(PAC).rec().getLong(PAC.CODIGOMUTUAL) != 7316) return amount;
    readModuleOfLine(frame);
    const long period = frame.vars().period;
    const long authorised = long(rt::fileOf(PAC3).rec().getLong(PAC3.FECHAAUTORIZACION));
    // A negative result, meaning the billed month comes before the authorisation month, returns 0
    // after the notice. Zero means the same month.
    const int month = compareMonths(period, authorised);
    if (month < 0) {
        authorisedLater(line);
        return rt::Decimal();
    }
    // The raw values are compared. The engine's amount is kept in OTRONUMAUX3 as a whole number
    // whenever the period is after the authorisation.
    if (period > authorised) line.set(FAC1.OTRONUMAUX3, amount.toLong());
    if (month == 0) {
        // Either answer goes on: the admission month is billed by hand, the notice says so.
        rt::beep();
        rt::relabelledMessage(",Sí,,,,,,",
                              "El periodo que desea facturar coincide con el periodo de alta del paciente: " +
                                  fullName(line) + "|||El primer mes de facturación NO se factura por sistema ...",
                              "ATENCIÓN!", rt::Icon::Information, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
    }
    // Gathers the inputs of dischargeModule from the buffers just read. PORSESION equal to 1
    // selects per-session pricing, and the session count comes from the line.
    DischargeModule in;
    in.dialysisType = int(rt::fileOf(PAC).rec().getLong(PAC.TIPODIALISIS));
    in.modulePrice = rt::fileOf(MOD).rec().getDecimal(MOD.IMPORTE);
    in.sessions = long(line.getLong(FAC1.SESIONES));
    in.perSession = rt::fileOf(PAC3).rec().getDecimal(PAC3.PORSESION) == rt::Decimal(1);
    in.capita = money(rt::fileOf(MUT).rec().getReal(MUT.IMPORTECAPITA));
    in.sessionValue = money(rt::fileOf(MUT).rec().getReal(MUT.VALORSESIONH));
    // The amount for the days or sessions stayed, up to exit.discharge, replaces the engine's
    // amount. It is written to IMPORTE and returned.
    const rt::Decimal stayed = dischargeModule(in, exit.discharge, period);
    line.set(FAC1.IMPORTE, stayed.toDouble());
    return stayed;
}

rt::Decimal CAPITAYTRASLADOTIPO10(RunFrame& frame, rt::Decimal& transportSessions) {
    rt::Record& line = frame.lines().rec();
    readCoverage(frame);
    // IMPORTE starts at the capita, before the module is read; the cases below may zero it.
    line.set(FAC1.IMPORTE, rt::fileOf(MUT).rec().getReal(MUT.IMPORTECAPITA));
    line.set(FAC1.OTRONUMAUX2, 2);
    readModuleOfLine(frame);
    const long period = frame.vars().period;
    const long authorised = long(rt::fileOf(PAC3).rec().getLong(PAC3.FECHAAUTORIZACION));
    rt::Decimal transport;
    // Type 2 bills transport only when the period is after the authorisation, and otherwise zeroes
    // IMPORTE. Type 1 requires module number 2 and stops on any other.
    switch (line.getLong(FAC1.TIPODIALISIS)) {
    case 2:
        if (period > authorised)
            transport = TRASLADOTIPO10(frame, transportSessions);
        else
            line.set(FAC1.IMPORTE, 0.0);
        break;
    case 1:
        if (numberIn(rt::fileOf(PAC3).rec().getString(PAC3.MODULO)) != rt::Decimal(2))
            stop(frame, "El tipo de Diálisis especificado para |el paciente: " + fullName(line) +
                            "|es DPCA, pero el módulo especificado NO corresponde...|Por favor especifique el "
                            "correcto, muchas gracias");
        transport = TRASLADOTIPO10(frame, transportSessions);
        break;
    default: break;  // the two-digit types of the numbered modules carry no transport here
    }
    // This check runs after any transport was computed. It may zero IMPORTE, but the transport
    // amount is still returned.
    if (compareMonths(period, authorised) < 0) authorisedLater(line);
    // The result is a zero Decimal when the dialysis type bills no transport.
    return transport;
}

}  // namespace factura::type10
