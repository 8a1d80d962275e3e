// FACTURARTRASLADOS: after a patient's module line, the transport lines. PAMI declares the
// transport without amount (common transport with its sessions, an ambulance line when the
// patient travelled by ambulance); PNC bills the distance when the coverage pays transport.
#include <algorithm>

#include "factura/run/driver_steps.h"
#include "factura/run/run_frame.h"
#include "factura/types/type7/type7_run.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/pac_modul.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"

namespace factura::type7 {

namespace {

const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::PacModulFile& PAC3 = rec::PacModul();

// The failure text passed with every transport line written.
constexpr const char* kExtras = "Error al intentar agregar registro Factura Cuerpo (Extras)...";

// One FAC1 record buffer serves every step here, so each write takes the fields as they stand at
// that moment.
rt::Record& line() { return rt::fileOf(FAC1).rec(); }
const rt::Record& module() { return rt::fileOf(PAC3).rec(); }

// The distance as the line's clave holds it; "12/SE" reads as its 12 km.
rt::Decimal claveDistance() {
    std::string text(rt::clip(line().getString(FAC1.CLAVE)));
    // Text after the first slash is dropped.
    if (auto slash = text.find('/'); slash != std::string::npos) text.resize(slash);
    return rt::textToDecimal(text);
}

bool yes(const std::string& text) {
    return ask(text, "ATENCIÓN !!", ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes;
}

}  // namespace

rt::Decimal pncTransportAmount(const rt::Decimal& distance, long sessions, bool dpca, const rt::Decimal& kmValue) {
    // A DPCA patient is paid one trip; anyone else is paid one per session, capped at 13, each
    // there and back. Example: 12 km, 15 sessions and 10.50 per km give 12 × 2 × 13 × 10.50 =
    // 3276.00.
    const long trips = dpca ? 1 : std::min<long>(sessions, 13);
    return (distance * rt::Decimal(2) * rt::Decimal(trips) * kmValue).rescaled(2);
}

void Type7Run::transportLines() {
    const Copy copy = complement() ? Copy::Complement : Copy::Original;
    // Stopped or not, the complement reads and writes on (its rollback removes the lines).
    const bool checks = !complement();
    if (!conditionAsked_) moduleKind(copy);
    // An order without a number writes no transport line.
    if (kind_.withoutNumber) return;
    rt::Record& l = line();
    const std::string patientName(rt::clip(l.getString(FAC1.NOMBRE)));
    // These fields are cleared first so that nothing from the module line carries into the
    // transport lines.
    l.set(FAC1.IMPORTE, 0);
    l.set(FAC1.TIPOTRASLADO, 0);
    l.set(FAC1.OTROTEXTOLARGO, "");
    l.set(FAC1.VALORFACTURACION, 0);
    // When the condition was asked and a declared count exists, the sessions are taken from IVA.
    if (l.getLong(FAC1.IVA) > 0 && conditionAsked_) l.setFrom(FAC1.SESIONES, l, FAC1.IVA);

    if (!checks || !stopped()) {
        if (!fetchModule()) {
            fail("Error al localizar MODULO ESPECIAL DE FACTURACIÓN DEL PACIENTE: " + patientName +
                 " .. EL PROCESO ABORTARÁ");
        } else {
            const int type = int(module().getLong(PAC3.TIPOALTA));
            // A missing transfer type for dialysis type 2 under coverage 27 or 2728 stops the run,
            // but the fields below are still filled.
            if (type == 0 && l.getLong(FAC1.TIPODIALISIS) == 2 && (coverage() == 27 || coverage() == 2728)) {
                rt::message("NO HA ESPECIFICADO EL TIPO DE TRASLADO,|Por favor, dirijase AL MÓDULO ESPECIAL DE "
                            "FACTURACIÓN |DEL PACIENTE: " +
                            patientName + "|y actualice dicho dato, MUCHAS GRACIAS");
                stop();
            }
            const rt::Decimal distance = module().getDecimal(PAC3.DISTANCIA);
            std::string clave = rt::numberText(distance);
            // Type 4 marks the clave with "/SE" and leaves AUX9 untouched; the clave keeps at most
            // 10 characters.
            if (type == 4) clave += "/SE";
            l.set(FAC1.CLAVE, clave.substr(0, 10));
            if (type != 4) l.set(FAC1.AUX9, distance);
            l.set(FAC1.TIPOTRASLADO, type);
            l.setFrom(FAC1.OTROTEXTOLARGO, module(), PAC3.DATOSFACTURACION);
            l.setFrom(FAC1.VALORFACTURACION, module(), PAC3.VALORFACTURACION);
        }
    }

    // The complement's ambulance line needs the ambulance start in the billed month.
    const int y = rt::yearOf(period()), m = rt::monthOf(period());
    const long monthEnd = rt::date(y, m, rt::daysInMonth(y, m));
    const long ambulanceFrom = long(module().getDecimal(PAC3.ALTADESDE).toLong());
    // The original takes the ambulance mark as it stands; the complement also needs the from-date
    // between the 1st and the last day of the billed month.
    const bool marked = module().getLong(PAC3.COVID19) == 1 &&
                        (checks || (ambulanceFrom >= period() && ambulanceFrom <= monthEnd));
    int mode = 0;
    bool ambulance = false;
    l.set(FAC1.SESIONESAMBULANCIA, 0);
    const rt::Decimal common = module().getDecimal(PAC3.TRASLADOSC19);
    const rt::Decimal byAmbulance = module().getDecimal(PAC3.SESIONESC19);
    if (marked && (!checks || !stopped())) {
        ambulance = true;
        l.set(FAC1.SESIONESAMBULANCIA, byAmbulance);
        // With no common transfers, the patient travelled only by ambulance. SI gives mode 2; NO
        // stops the run and leaves mode 0, so no ambulance line is written.
        if (common.isZero()) {
            if (yes("Ha especificado que el Paciente:" + patientName + "|SOLO se TRASLADÓ EN AMBULACIA" +
                    "||NO SE FACTURARÁN TRASLADOS BAJO SESIONES SIN AMBULANCIA" + "||ESTÁ UD. DE ACUERDO ?"))
                mode = 2;
            else
                stop();
        } else {
            l.set(FAC1.SESIONES, common.toLong());
            // Example: 10 common and 5 ambulance sessions make 15, which is above 13, so the
            // operator is asked. Mode becomes 1 whatever the answer.
            if (common + byAmbulance > rt::Decimal(13) &&
                !yes("La suma de las Sesiones especificadas sobre los traslados |en AMBULACIA más los traslados "
                     "COMUNES |del Paciente:" +
                     patientName + "||SUPERAN las 13 sesiones" + "||ESTÁ UD. DE ACUERDO ?"))
                stop();
            mode = 1;
        }
    }
    l.set(FAC1.FACTURA, 3);

    auto write = [&] {
        // The original adds the line through addLine; the complement writes it through its frame,
        // with the amount at two decimals.
        if (checks) {
            addLine(kExtras);
            return;
        }
        frame().writeLine(l.getDecimal(FAC1.IMPORTE).rescaled(2), kExtras);
    };
    // Only coverage 2728 gets an amount, and only when the coverage bills transport and the type
    // is not 4. The sessions used are whatever SESIONES holds at this point.
    if (coverage() == 2728) {
        const bool dpca = rt::fileOf(rec::Pacientes()).rec().getLong(rec::Pacientes().TIPODIALISIS) == 1;
        const auto& MUT = rec::Mutuales();
        const rt::Record& mut = rt::fileOf(MUT).rec();
        const rt::Decimal amount =
            pncTransportAmount(claveDistance(), long(l.getLong(FAC1.SESIONES)), dpca, mut.getDecimal(MUT.KMVALOR));
        if (mut.getDecimal(MUT.FACTURATRASLADOS) == rt::Decimal(1) && l.getLong(FAC1.TIPOTRASLADO) != 4) {
            l.set(FAC1.IMPORTE, amount);
            write();
        }
    }
    // The lines written after this carry no amount.
    l.set(FAC1.IMPORTE, 0);
    if (ambulance) {
        // Coverage 27 declares the common sessions on their own line, apart from the ambulance
        // line.
        if (coverage() == 27 && common > rt::Decimal()) {
            l.set(FAC1.SESIONES, common.toLong());
            write();
        }
        if (mode == 1 || mode == 2) {
            // The ambulance line goes out as FACTURA 11 with the ambulance sessions.
            l.set(FAC1.FACTURA, 11);
            l.set(FAC1.SESIONES, byAmbulance.toLong());
            write();
        }
    } else if (coverage() == 27 && claveDistance() > rt::Decimal()) {
        write();
    }
}

}  // namespace factura::type7
