/*
 * Transport pricing shared by the type-10 engines. It reads the current PacModul and Modulos
 * records and the line being built rather than taking them as arguments, so callers must position
 * those files on the patient's rows first. TRASLADOTIPO10 may change the caller's transport
 * sessions, which the caller then writes on the transport line. beyondModuleA reads module "A"
 * through the alias file after LOCALIZAMODULO("A"). checkDpcaOriginal is called from startLine of
 * an original run.
 */
#include "factura/types/type10/transport_routine.h"

#include <string>

#include "factura/run/module_lookup.h"
#include "factura/run/patient_rules.h"
#include "factura/run/run_frame.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/pac_modul.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::type10 {

namespace {
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::ModulosFile& MOD = rec::Modulos();
}  // namespace

rt::Decimal TRASLADOTIPO10(RunFrame& frame, rt::Decimal& transportSessions) {
    const rt::Record& module = rt::fileOf(PAC3).rec();
    const rt::Record& price = rt::fileOf(MOD).rec();
    // The code is taken from the price row, not from PacModul, and is not passed through
    // moduleCodeOf.
    const std::string code(rt::clip(price.getString(MOD.MODULO)));
    if (code == "C" || code == "D") {
        rt::message("EL PACIENTE: " + lineName() + " POSEE UN MODULO INEXISTENTE || NO SE INCLUIRÁ EN LA FACTURACIÓN");
        rt::beep();
        if (rt::relabelledMessage(",Si,,,,,,", "¿DESEA CONTINUAR FACTURANDO?", "", rt::Icon::Information,
                                  rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) != rt::ButtonYes) {
            rt::beep();
            // Refused with an empty message; a Yes falls through to return 0.
            refuse(frame, {});
        }
        return rt::Decimal();  // no transport for a module that has none
    }
    const rt::Decimal override = numberIn(module.getString(PAC3.SESIONESTRASLADO));
    // The override is taken only when positive and accepted. It is also taken for modules "1" to
    // "3", whose by-distance price does not use it.
    if (override.sign() > 0 && transportSessionsAccepted(override)) transportSessions = override;
    if (code == "1" || code == "2" || code == "3") return IMPORTEKMS(module, rt::fileOf(FAC1).rec(), price);
    // Distance 12, 13 sessions, km price 5: 12×2×13×5 = 1560.
    if (code == "A" || code == "B")
        return module.getDecimal(PAC3.DISTANCIA) * rt::Decimal(2) * transportSessions * price.getDecimal(MOD.VALORKM);
    return rt::Decimal();
}

// Distance 30, 20 km included, 12 sessions, km price 4: (60−40)×12×4 = 960. At distance 15 it is
// (30−40)×12×4 = −480.
rt::Decimal beyondModuleA(long sessions) {
    const rec::ModulosFile& ALI29 = rec::AliasModulos();
    LOCALIZAMODULO("A");
    const rt::Decimal included = rt::fileOf(ALI29).rec().getDecimal(ALI29.KMSDESCUENTO);
    return (rt::fileOf(PAC3).rec().getDecimal(PAC3.DISTANCIA) * rt::Decimal(2) - included * rt::Decimal(2)) *
           rt::Decimal(sessions) * rt::fileOf(MOD).rec().getDecimal(MOD.VALORKM);
}

void checkDpcaOriginal(RunFrame& frame) {
    const rt::Record& l = frame.lines().rec();
    const long sessions = long(l.getLong(FAC1.SESIONES));
    // Only dialysis type 1 is checked; 0 or 1 session passes.
    if (l.getLong(FAC1.TIPODIALISIS) != 1 || sessions <= 1) return;
    refuse(frame, "El tipo de Diálisis del Paciente: " + l.getString(FAC1.NOMBRE) +
                      " es DPCA|La cantidad de sesiones declaradas asciende a: " + std::to_string(sessions) +
                      "|Solo se autoriza facturar 1 (una) sesión...muchas gracias|El proceso abortará...");
}

}  // namespace factura::type10
