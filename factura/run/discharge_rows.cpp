#include "factura/run/discharge_rows.h"

#include "records/egresos.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"

namespace factura {

DischargeRow lastDischargeRow() {
    const auto& EGR = rec::Egresos();
    const auto& PAC = rec::Pacientes();
    const rt::Record& p = rt::fileOf(PAC).rec();
    auto& rows = rt::fileOf(EGR);
    rows.rec().clear();
    rows.rec().setFrom(EGR.CODIGOMUTUAL, p, PAC.CODIGOMUTUAL);
    rows.rec().setFrom(EGR.NROAFILIADO, p, PAC.NROAFILIADO);
    rows.rec().setFrom(EGR.LETRA, p, PAC.LETRA);
    rows.rec().setFrom(EGR.CODIGOCENTRO, p, PAC.CODIGOCENTRO);
    rows.setFromRecord(EGR.KeyMutAfiFecha);
    DischargeRow d;
    while (rows.next() == 0) {
        const rt::Record& r = rows.rec();
        if (!r.sameValue(EGR.CODIGOMUTUAL, p, PAC.CODIGOMUTUAL) || !r.sameValue(EGR.NROAFILIADO, p, PAC.NROAFILIADO) ||
            !r.sameValue(EGR.LETRA, p, PAC.LETRA) || !r.sameValue(EGR.CODIGOCENTRO, p, PAC.CODIGOCENTRO))
            break;
        if (r.getLong(EGR.TIPO) != 1) continue;
        const long date = long(r.getLong(EGR.FECHA));
        d.found = true;
        d.month = rt::date(rt::yearOf(date), rt::monthOf(date), 1);
        d.billed = int(r.getLong(EGR.FACTURAMES) & 0xFF);
        d.code = int(r.getLong(EGR.CODIGOEGRESO));
        d.lastDialysis = long(rt::textToDecimal(rt::clip(r.getString(EGR.FECHAULTIMADIALISIS))).toLong());
    }
    rt::clearError();
    return d;
}

}  // namespace factura
