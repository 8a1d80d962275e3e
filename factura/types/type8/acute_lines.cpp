// The single line of a type-8 acute patient, and coverage 5704's additional lines: COVID-19
// sessions, the transitory vascular access and the chronic-inpatient sessions priced
// against the coverage's module range.
#include "factura/run/billing_rules.h"
#include "factura/run/patient_rules.h"
#include "factura/run/run_frame.h"
#include "factura/types/type8/type8_run.h"
#include "runtime/storage/storage.h"

namespace factura::type8 {

namespace {
constexpr const char* kAdditionalFailed = "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...";
}  // namespace

void Type8Run::AGUDOTIPO8() {
    if (!modules()) return;
    rt::Record& l = buf(FAC1);
    const rt::Decimal s(sessions());
    rt::Decimal amount = withVat(price(MUT.VALORSESIONAGUDO) * s);
    if (coverage() == kIncluirSalud) {
        l.set(FAC1.OTROTEXTO1, "PA");
        if (buf(PAC).getLong(PAC.HIVPOSITIVO) == 1 || buf(PAC).getLong(PAC.HBSAGPOSITIVO) == 1) {
            l.set(FAC1.FACTURA, 30);
            amount = price(MUT.VALORSESIONAGUDOESPECIAL) * s;
        }
    } else {
        l.set(FAC1.OTROTEXTO1, marked(PAC3.CONIVA) ? "PA+IVA" : "PA");
    }
    if (!f_.stopped()) write(amount, "Error al intentar actualizar Factura Cuerpo (AGUDO)...");
}

void Type8Run::ADICIONALESTIPO8() {
    if (coverage() != kIncluirSalud) return;
    rt::Record& l = buf(FAC1);
    const rt::Record& m = buf(PAC3);
    const bool acute = l.getLong(FAC1.TIPOPACIENTE) == 3;
    l.set(FAC1.CLAVE, "");
    if (marked(PAC3.COVID)) {
        const rt::Decimal covid = m.getDecimal(PAC3.CANTSESIONESCOVID);
        l.set(FAC1.FACTURA, acute ? 0 : 21);
        l.set(FAC1.OTROTEXTO1, acute ? "C19-A" : "C19-CI");
        l.set(FAC1.SESIONES, covid.toLong());
        write(covid * price(acute ? MUT.VALORSESIONAGUDOESPECIAL : MUT.VALORSESIONESPECIAL),
              "Error al intentar actualizar Factura Cuerpo (AGUDOS)...");
    }
    if (marked(PAC3.PRESTACION4)) {
        l.set(FAC1.FACTURA, 20);
        l.set(FAC1.CLAVE, "");
        l.set(FAC1.OTROTEXTO1, "AVT");
        write(price(MUT.VALORAVT), kAdditionalFailed);
    }
    if (acute || !marked(PAC3.CRONICOINTERNADO)) return;

    // N chronic-inpatient sessions against the module range D..H, T the month's total.
    const long n = long(m.getLong(PAC3.SESIONESCI));
    const long from = long(buf(MUT).getLong(MUT.RANGODESDE));
    const long to = long(buf(MUT).getLong(MUT.RANGOHASTA));
    const rt::Decimal ci = price(MUT.VALORSESIONCI);
    const rt::Decimal difference = ci - price(MUT.VALORSESIONH);
    l.set(FAC1.FACTURA, 21);
    l.set(FAC1.CLAVE, "");
    l.set(FAC1.SESIONES, n);
    const long notBilled = long(m.getLong(PAC3.NOFACTURASESIONES));
    if (notBilled == 0) {
        const long t = sessionTotal_;
        if (t < from) {
            l.set(FAC1.OTROTEXTO1, "CI");
            write(ci * rt::Decimal(n), kAdditionalFailed);
            return;
        }
        // Beyond the range the sessions past it are billed whole.
        const rt::Decimal amount = t <= to ? difference * rt::Decimal(n)
                                           : difference * rt::Decimal(n - (t - to)) + rt::Decimal(t - to) * ci;
        l.set(FAC1.OTROTEXTO1, "Diferencia CI");
        if (amount > rt::Decimal()) write(amount, kAdditionalFailed);
        return;
    }
    if (notBilled != 1) return;
    // Sessions not billed as such: the module and the difference, or the sessions alone.
    const rt::Decimal capita = price(MUT.IMPORTECAPITA);
    const rt::Decimal amount = n < from ? ci * rt::Decimal(n)
                               : n <= to ? difference * rt::Decimal(n) + capita
                                         : difference * rt::Decimal(to) + rt::Decimal(n - to) * ci + capita;
    l.set(FAC1.OTROTEXTO1, "Ad.Sesiones CI");
    write(amount, kAdditionalFailed);
}

}  // namespace factura::type8
