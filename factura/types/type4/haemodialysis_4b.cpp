/*
 * Prices the type-4B haemodialysis line from its inputs alone. Sessions below the range bill per
 * session, the rest bill the monthly module, a paediatric patient takes the child prices, and the
 * zone surcharge comes last. The practice code is looked up by zone, below-range and paediatric.
 */
#include "factura/types/type4/haemodialysis_4b.h"

#include "factura/run/billing_rules.h"

namespace factura::type4 {

HdLine haemodialysis4B(const HdInputs& in) {
    HdLine out;
    out.text = in.paediatric ? "HD.PP" : "HD";
    const bool below = in.sessions < in.low;
    // Sessions above the range are only counted here; the line still bills the whole module.
    if (in.sessions > in.high) out.extraSessions = in.sessions - in.high;
    const std::optional<rt::Decimal>& child = below ? in.childSession : in.childMonth;
    // A missing child price returns with no amount and a message; the zone picks the acute wording
    // only below the range.
    if (in.paediatric && !child) {
        out.missing = below && in.zone ? "Error al localizar Módulo del Paciente Pédiatrico - Dialisis Agudas .... ABORTANDO"
                                       : "Error al localizar Módulo del Paciente Pédiatrico - HD .... ABORTANDO";
        return out;
    }
    rt::Decimal unit = in.paediatric ? *child : (below ? in.session : in.module);
    if (in.zone) unit = withPercent(unit, *in.zone);
    // Below the range the unit is multiplied by the sessions, so 5 sessions at 100 bill 500 before
    // any zone.
    out.amount = below ? unit * rt::Decimal(in.sessions) : unit;
    static const long codes[2][2][2] = {
        // [zone][below][paediatric]
        {{279006, 279141}, {270102, 279139}},
        {{279115, 279142}, {279116, 279140}},
    };
    out.practice = codes[in.zone ? 1 : 0][below ? 1 : 0][in.paediatric ? 1 : 0];
    return out;
}

}  // namespace factura::type4
