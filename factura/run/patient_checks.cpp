/*
 * Checks the patient in Pacientes' record before billing: the locality and postal code, a PacLab
 * report of the billed month, and each laboratory result against its range in RangosLaboratorio.
 * The first failure that stops shows its message and returns Stop; warnings are shown and checking
 * goes on. An outdated report can be redated through the caller's cambiaFechas and written back
 * before the results are read. checksPatients adds PacLab to an engine's files for this.
 */
#include "factura/run/patient_checks.h"

#include "factura/run/first_dialysis.h"
#include "records/fac_cue.h"
#include "records/pac_lab.h"
#include "records/pacientes.h"
#include "records/rangos_laboratorio.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"

namespace factura {

namespace {

constexpr const char* kAborts = "|EL PROCESO DE FACTURACIÓN ABORTARÁ";

enum class Bounds { Both, UpperOnly };

// One analysis of the report, in the order of the laboratory range codes.
struct Analysis {
    short code;
    // A member pointer into PacLab's declaration, so that one loop can read every result.
    rt::Fld rec::PacLabFile::*value;
    const char* name;     // as the range table names it, for the configuration message
    const char* missing;  // the text when a 0 stops the run; null when 0 is a value
    const char* missingClosing;
    // UpperOnly tests only VMAX, so a result under VMIN passes.
    Bounds bounds;
    // When false, an out-of-range result or a missing range is only a warning.
    bool stops;  // outside the bounds
    const char* opening;
};

using L = rec::PacLabFile;
// The order follows range codes 1 to 13, and it is the order in which the messages appear.
const Analysis kAnalyses[] = {
    {1, &L::CREATININA, "Creatinina",
     "NO ha ingresado el resultado de la |Creatinina del Paciente: ", "|EL PROCESO DE FACTURACIÓN ABORTARÁ...",
     Bounds::Both, true, "El resultado Ingresado de Creatinina del Paciente: "},
    {2, &L::CLEARENCEMEDIDO, "Clearence Medido", nullptr, nullptr, Bounds::UpperOnly, false,
     "SE ADVIERTE QUE: El resultado Ingresado del Clearence Medido del Paciente:"},
    {3, &L::CLEARENCECALCULADO, "Clearence Calculado", nullptr, nullptr, Bounds::UpperOnly, false,
     "SE ADVIERTE QUE: El resultado Ingresado del Clearence Calculado del Paciente:"},
    {4, &L::UREA, "Urea", "NO ha ingresado el resultado de la Urea del Paciente: ", kAborts, Bounds::Both, true,
     "El resultado Ingresado de la Urea del Paciente:"},
    {5, &L::UREAPOSTDIALISIS, "Urea Post-Diálisis", nullptr, nullptr, Bounds::Both, false,
     "SE ADVIERTE QUE: El resultado Ingresado de la Urea Post-Diálisis del Paciente:"},
    {6, &L::BICARBONATO, "Bicarbonato", nullptr, nullptr, Bounds::Both, false,
     "SE ADVIERTE QUE: El resultado Ingresado del Bicarbonato del Paciente:"},
    {7, &L::HEMATOCRITO, "Hematocrito", "No ha ingresado el resultado del hematocrito del Paciente: ", kAborts,
     Bounds::Both, true, "El resultado Ingresado de Hematocrito del Paciente:"},
    {8, &L::KALEMIA, "Kalemia", "No ha ingresado el resultado de la Kalemia del Paciente: ", kAborts, Bounds::Both,
     true, "El resultado Ingresado de Kalemia del Paciente:"},
    {9, &L::SODIO, "Sodio", "No ha ingresado el resultado del Na del Paciente: ", kAborts, Bounds::Both, true,
     "El resultado Ingresado de Sodio del Paciente:"},
    {10, &L::COLESTEROL, "Colesterol", nullptr, nullptr, Bounds::Both, false,
     "SE ADVIERTE QUE: El resultado Ingresado de Colesterol del Paciente:"},
    {11, &L::VOLUMENURINARIO, "Volumen Urinario", nullptr, nullptr, Bounds::UpperOnly, true,
     "El Volumen Urinario Ingresado del Paciente:"},
    {12, &L::UNIDADESEPO, "EPO", nullptr, nullptr, Bounds::UpperOnly, true,
     "Las Unidades de EPO ingresadas del Paciente:"},
    {13, &L::ALBUMINA, "Albúmina", nullptr, nullptr, Bounds::Both, false,
     "SE ADVIERTE QUE: El resultado Ingresado de Albúmina del Paciente:"},
};

void say(const std::string& text) { rt::message(text); }

PatientCheck stop(const std::string& text) {
    say(text);
    return PatientCheck::Stop;
}

// The Abortar / Corregir question on an outdated report; true for Corregir. A box closed
// without an answer counts as Abortar, its default.
bool correctsTheDate() { return askAbortOrCorrect() == rt::ButtonRetry; }

}  // namespace

PatientCheck CONTROLDATOSPACIENTE(long period, const AskReportDate& cambiaFechas) {
    const auto& PAC = rec::Pacientes();
    const auto& PAC1 = rec::PacLab();
    const auto& RAN = rec::RangosLaboratorio();
    const rt::Record& patient = rt::fileOf(PAC).rec();
    const std::string name(rt::clip(patient.getString(PAC.NOMBRE)));
    // who names the patient and the affiliate number in every message.
    const std::string who = name + "|Nro.Afiliado: " + rt::numberText(patient.getDecimal(PAC.NROAFILIADO));

    if (rt::clip(patient.getString(PAC.LOCALIDAD)).empty())
        return stop("El Paciente: " + who + " Carece de Localidad...EL PROCESO SE ABORTARÁ");
    // A postal code of 0 is reported as a missing province.
    if (patient.getLong(PAC.CODPOSTAL) == 0)
        return stop("El Paciente: " + who + " Carece de Provincia ...EL PROCESO SE ABORTARÁ");

    auto& labs = rt::fileOf(PAC1);
    labs.rec().clear();
    labs.rec().set(PAC1.CODIGOMUTUAL, patient.getLong(PAC.CODIGOMUTUAL));
    labs.rec().set(PAC1.NROAFILIADO, patient.getDecimal(PAC.NROAFILIADO));
    labs.rec().set(PAC1.LETRA, patient.getString(PAC.LETRA));
    labs.rec().set(PAC1.CODIGOCENTRO, patient.getLong(PAC.CODIGOCENTRO));
    // The report is read with the patient's mutual, affiliate number, letter and centre; any
    // nonzero code stops the run.
    if (labs.get(PAC1.KeyAfiliadoMutual) != 0) return stop("No posee laboratorio del Paciente: " + who);

    // A report of the billed month of another year is outdated too.
    const rt::YearMonthDay billed = rt::ymd(period);
    const rt::YearMonthDay reported = rt::ymd(long(labs.rec().getLong(PAC1.FECHA)));
    // Only the year and month are compared, so a report dated any day of the billed month passes.
    if (reported.year != billed.year || reported.month != billed.month) {
        say("El informe de Laboratorio del Paciente: " + who + " ESTÁ DESACTUALIZADO");
        // Abortar stops without a further message; Corregir redates the report.
        if (!correctsTheDate()) return PatientCheck::Stop;
        // The name comes from the FacCue line in memory. It goes to cambiaFechas with the period
        // and the old date, and the answer becomes PAC1:FECHA.
        const std::string lineName = rt::fileOf(rec::FacCue()).rec().getString(rec::FacCue().NOMBRE);
        labs.rec().set(PAC1.FECHA, cambiaFechas(period, long(labs.rec().getLong(PAC1.FECHA)), lineName));
        // The analyses run only after the new date is written, and they read the record just put.
        if (labs.put() != 0) return stop("Error al actualizar Fecha...EL PROCESO SE ABORTARÁ...");
    }

    auto& ranges = rt::fileOf(RAN);
    for (const Analysis& a : kAnalyses) {
        const rt::Decimal value = labs.rec().getDecimal(PAC1.*a.value);
        // Tested before the range lookup, so a Creatinina of 0 stops even without a range row.
        // Analyses with no missing text range-check a 0 like any other value.
        if (a.missing && value == rt::Decimal()) return stop(a.missing + who + a.missingClosing);
        ranges.rec().clear();
        ranges.rec().set(RAN.CODIGO, a.code);
        // Any nonzero code, not only a missing row, counts as an unloaded range.
        if (const int rc = ranges.get(RAN.KeyCodigo); rc != 0) {
            // Without its range the result cannot be held against the audit: a gap in the
            // set-up, told as such, where the system took every value as out of range.
            const std::string gap = "No se ha cargado el rango de laboratorio de " + std::string(a.name) + " (código " +
                                    std::to_string(a.code) + ")|para controlar al Paciente: " + who;
            if (a.stops) return stop(gap + kAborts);
            say(gap);
            continue;
        }
        const rt::Decimal low = ranges.rec().getDecimal(RAN.VMIN);
        const rt::Decimal high = ranges.rec().getDecimal(RAN.VMAX);
        // With a range of 3.5 to 5.5, a Kalemia of 6 or 3 is outside, while an UpperOnly analysis
        // such as Volumen Urinario fails only above 5.5.
        const bool outside = value > high || (a.bounds == Bounds::Both && value < low);
        if (!outside) continue;
        const std::string text = a.opening + who + "|está fuera del rango autorizado por Auditoria de ZELTA, mínimo: " +
                                 rt::numberText(low) + " máximo: " + rt::numberText(high);
        // A stopping analysis ends the loop, so later analyses are not checked; warnings already
        // shown stay shown.
        if (a.stops) return stop(text + kAborts);
        say(text);
    }
    // Reached only when every analysis passed or only warned.
    return PatientCheck::Bill;
}

// PacLab is added because CONTROLDATOSPACIENTE reads it and may rewrite it.
EngineSpec checksPatients(EngineSpec spec) {
    spec.extraFiles.push_back(&rec::PacLab());
    return spec;
}

}  // namespace factura
