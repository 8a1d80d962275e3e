// The base line every line of a type-8 patient starts from, and the checks of his data:
// his billing module, the DPCA sessions, and coverage 41's session limit and discharge.
// A failed check fails the run; the patient's lines are still written.
#include "factura/run/billing_rules.h"
#include "factura/run/patient_rules.h"
#include "factura/run/run_frame.h"
#include "factura/types/type8/type8_run.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"

namespace factura::type8 {

// Opens a new line with f_.startLine and sets its defaults: key "Sesión/Tra", kind 0, and text
// "PC" for an active patient or empty for a discharged one. Later steps overwrite these fields on
// the same buffer as each line needs.
void Type8Run::baseLine(bool active) {
    f_.startLine();
    rt::Record& l = buf(FAC1);
    l.set(FAC1.CLAVE, "Sesión/Tra");
    l.set(FAC1.FACTURA, 0);
    l.set(FAC1.OTROTEXTO1, active ? "PC" : "");
}

// readBillingModule gives true when the module is not found. f_.fail does not return here, so the
// remaining checks still run.
void Type8Run::CONTROLESTIPO8() {
    if (readBillingModule()) f_.fail("Error al localizar Módulo Especial de Facturación del paciente: " + name());
    const long s = sessions();
    const bool salud = coverage() == kIncluirSalud;
    // DPCA is TIPODIALISIS 1. Coverage 5704 allows up to 4 sessions and any other coverage allows
    // 1. For example, 5 sessions under 5704 fail, and 2 sessions under coverage 25 fail.
    if (buf(FAC1).getLong(FAC1.TIPODIALISIS) == 1 && s > (salud ? 4 : 1))
        f_.fail("El tipo de Diálisis del Paciente: " + name() + " es DPCA|La cantidad de sesiones declaradas es de: " +
                std::to_string(s) +
                (salud ? "|Solo se autoriza a declarar hasta 4 sesiones...muchas gracias"
                       : "|Solo se autoriza a declarar 1 (una) sesión...muchas gracias") +
                "|El proceso abortará...");
    // The session cap and the discharge checks below apply only to coverage 41. Other coverages
    // leave the line's discharge fields as they were.
    if (coverage() != 41) return;

    // The abort-only dialog already tells the user why, so the run is failed with an empty
    // message.
    if (s > 15) {
        rt::beep();
        rt::relabelledMessage(",,,ABORTAR,,,,",
                              "La cobertura autoriza a facturar como máximo 15 sesiones |Sobre el paciente: " + name() +
                                  "|está intentando facturar: " + std::to_string(s) + " sesiones|LA OPERACIÓN ABORTARÁ",
                              "ATENCIÓN!", rt::Icon::Exclamation, rt::ButtonAbort, rt::ButtonAbort);
        f_.fail({});
    }
    const rt::Record& m = buf(PAC3);
    const long kind = long(m.getLong(PAC3.TIPOALTA));
    const long from = long(m.getDecimal(PAC3.ALTADESDE).toLong());
    const long to = long(m.getDecimal(PAC3.ALTAHASTA).toLong());
    // Kind 0 means no discharge kind was chosen. Kind 1 (provisional) needs both dates, with from
    // not after to. Any other kind skips the date checks.
    if (kind == 0) {
        f_.fail("Especifique si el Paciente posee alta PROVISORIA o DEFINITIVA, muchas gracias");
    } else if (kind == 1) {
        if (from == 0 || to == 0) f_.fail("Especifique la fecha Desde y Hasta del ALTA PROVISORIA, Muchas gracias");
        if (from > to) f_.fail("La Fecha desde NO puede ser superior que la Fecha hasta");
        // compareMonths below 0 means the provisional discharge ends in a month before the billed
        // period. Only Ignore lets the patient through; any other answer fails the run silently.
        if (to != 0 && compareMonths(to, f_.vars().period) < 0) {
            rt::beep();
            const int answer = rt::relabelledMessage(
                ",,,ABORTAR,,IGNORAR,,",
                "El periodo de facturación en condición PROVISORIA del paciente ... ha expirado..||Ud. desea",
                "ATENCIÓN !!", rt::Icon::Exclamation, rt::ButtonAbort | rt::ButtonIgnore, rt::ButtonAbort);
            if (answer != rt::ButtonIgnore) f_.fail({});
        }
    }
    // Every line of the patient carries his discharge.
    rt::Record& l = buf(FAC1);
    // These fields are set even after a failed check, since nothing above returns early.
    l.set(FAC1.IVA, kind);
    l.set(FAC1.FECHADESDE, from);
    l.set(FAC1.FECHAHASTA, to);
}

}  // namespace factura::type8
