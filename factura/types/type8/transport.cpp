// The transport line of a type-8 patient: his trips priced per session within the urban
// radius and per kilometre both ways beyond it, from the distance his module declares (or
// its cap). Transport of a coverage-5704 invoice earns it a second voucher number.
#include "factura/run/billing_rules.h"
#include "factura/run/patient_rules.h"
#include "factura/run/run_frame.h"
#include "factura/types/type8/type8_run.h"
#include "runtime/storage/storage.h"
#include "runtime/values/picture.h"

namespace factura::type8 {

namespace {
// Message shared by every transport write.
constexpr const char* kTransportFailed = "Error al intentar agregar registro Factura Cuerpo (Extras)...";
}  // namespace

void Type8Run::TRASLADOSTIPO8() {
    // Option 2 excludes transport.
    if (!transports()) return;
    rt::Record& l = buf(FAC1);
    const rt::Record& m = buf(PAC3);
    // Whether a distance is billed.
    bool distance = false;
    // A cap below the declared distance bills the cap. For example, 40 km declared with a cap of
    // 30 puts "30" in CLAVE and leaves AUX9 as it was. A cap of 0 puts "40" in CLAVE and 40 in
    // AUX9.
    if (readBillingModule()) {
        f_.fail("Módulo especial de Facturación del paciente: " + name() + " No hallado.. Por favor cárguelo");
    } else if (const rt::Decimal declared = m.getDecimal(PAC3.DISTANCIA); declared > rt::Decimal()) {
        const long cap = long(m.getLong(PAC3.DISTANCIATOPE));
        if (cap > 0 && rt::Decimal(cap) < declared) {
            l.set(FAC1.CLAVE, std::to_string(cap));
        } else {
            l.set(FAC1.CLAVE, declared.normalized().toString());
            l.set(FAC1.AUX9, declared);
        }
        distance = true;
    }
    // Acute patients never bill a distance.
    const bool acute = l.getLong(FAC1.TIPOPACIENTE) == 3;
    if (acute) distance = false;

    // A positive count typed in SESIONESTRASLADO replaces the transport sessions only once
    // confirmed; a refusal fails the run. Otherwise transportSessions_ is used, which is the
    // patient's sessions or the original's for a complement.
    const long asked = long(numberIn(m.getString(PAC3.SESIONESTRASLADO)).toLong());
    if (asked > 0) {
        if (confirmed("SE HAN MODIFICADO LA CANTIDAD DE SESIONES|A FACTURAR SOBRE LOS TRASLADOS RESPECTO |DE LAS "
                      "SESIONES PRESCRIPTAS PARA LAS DIÁLISIS|Se facturarán: " +
                      rt::format(asked, "@n2") + " sesiones sobre los traslados |del paciente: " + name() +
                      "||ESTÁ UD. DE ACUERDO ?"))
            l.set(FAC1.SESIONES, asked);
        else
            f_.fail({});
    } else {
        l.set(FAC1.SESIONES, transportSessions_);
    }
    const bool salud = coverage() == kIncluirSalud;
    // Coverage 5704 always goes on to price its trips and marks the invoice for the second
    // voucher, even with no distance declared.
    if (salud) distance = secondVoucher_ = true;
    if (acute || !distance) return;

    const int dialysis = int(l.getLong(FAC1.TIPODIALISIS));
    // Only DPCA, haemodialysis and kind 6 bill trips.
    if (dialysis != 1 && dialysis != 2 && dialysis != 6) return;
    l.set(FAC1.FACTURA, 3);
    const rt::Decimal d = numberIn(l.getString(FAC1.CLAVE));
    const rt::Decimal threshold = buf(MUT).getDecimal(MUT.KMSDISTANTES);
    const bool onlyKm = marked(PAC3.SOLOKMS);
    // 5704 bills haemodialysis trips on the patient's own sessions unless they were set.
    if (salud && dialysis != 1 && asked == 0 && f_.vars().mismasSesionesOriginal == 0)
        l.setFrom(FAC1.SESIONES, buf(PAC), PAC.SESIONES);
    const rt::Decimal s(sessions());
    const rt::Decimal urban = s * price(MUT.VALORTRASLADOSESION);
    rt::Decimal amount;
    // The trips beyond the threshold are billed both ways. For example, 50 km against a threshold
    // of 30 with 12 sessions gives 20 × 2 × 12 = 480 km at KMVALOR. Coverage 5704 without SOLOKMS
    // adds the urban price, with VAT on the total. Within the threshold only 5704 without SOLOKMS
    // bills anything, the urban price without VAT.
    if (d > threshold) {
        const rt::Decimal km = (d - threshold) * rt::Decimal(2) * s * buf(MUT).getDecimal(MUT.KMVALOR);
        amount = withVat(salud && !onlyKm ? urban + km : km);
    } else if (salud && !onlyKm) {
        amount = urban;
    }
    const bool billsTransport = buf(MUT).getDecimal(MUT.FACTURATRASLADOS) == rt::Decimal(1);
    // DPCA writes only a positive amount, but it marks the patient whether or not a line was
    // written.
    if (dialysis == 1) {
        if (billsTransport && !f_.stopped() && amount > rt::Decimal()) write(amount, kTransportFailed);
        lineMark_ = true;
        return;
    }
    if (!billsTransport) return;
    // 5704 writes only positive amounts. Coverages 25 and 41 write even 0 unless SOLOKMS is marked
    // or the run is stopped. Any other coverage always writes.
    const bool wanted = salud                                  ? amount > rt::Decimal()
                        : coverage() == 25 || coverage() == 41 ? !onlyKm && !f_.stopped()
                                                               : true;
    if (wanted) write(amount, kTransportFailed);
}

}  // namespace factura::type8
