#pragma once
// The Salta ministry's coverage 5701 in the generic billing test folder, with prices chosen so
// that every line's figure shows where it comes from, and what its invoices' tests read
// back: vouchers, options, the coverage counter, the newest invoice's lines.
#include <string>
#include <vector>

#include "factura/support/engine_folder.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace testing_support {

class SaltaFolder : public EngineFolder {
public:
    SaltaFolder() : EngineFolder(8) {}

    void SetUp() override {
        const rec::MutualesFile& MUT = rec::Mutuales();
        period = rt::date(2024, 3, 1);
        coverage(5701, 5000, [&](rt::Record& m) {
            dialysisPrices(m);
            m.set(MUT.VALORSESIONCI, 300.0);
            m.set(MUT.VALORSESIONHDF, 450.0);
        });
    }

    // The headers' vouchers and options, in code order.
    std::vector<std::string> vouchers() { return headerTexts(rec::FactCab().NROCOMPROBANTE); }
    std::vector<long> options() {
        std::vector<long> out;
        rt::FileCursor c(file(rec::FactCab()));
        for (c.setOrder(); c.next() == 0;) out.push_back(long(c.rec().getLong(rec::FactCab().OPCION)));
        return out;
    }
    std::string voucher() {
        const auto all = vouchers();
        return all.empty() ? std::string("-") : all.front();
    }

    // Takes the patient and his module out of the folder, for the next case of a table.
    void forget(long affiliate) {
        const rec::PacientesFile& PAC = rec::Pacientes();
        const rec::PacModulFile& PAC3 = rec::PacModul();
        auto& p = file(PAC);
        p.rec().clear();
        p.rec().set(PAC.CODIGOMUTUAL, 5701);
        p.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
        p.rec().set(PAC.CODIGOCENTRO, kCentre);
        ASSERT_EQ(p.get(PAC.KeyMutualAfi), 0);
        ASSERT_EQ(p.erase(), 0);
        auto& m = file(PAC3);
        m.rec().clear();
        m.rec().set(PAC3.CODIGOMUTUAL, 5701);
        m.rec().set(PAC3.NROAFILIADO, rt::Decimal(affiliate));
        m.rec().set(PAC3.CODIGOCENTRO, kCentre);
        if (m.get(PAC3.KeyMutualAfiCentro) == 0) {
            ASSERT_EQ(m.erase(), 0);
        }
    }

    void billsTransport(int mark) {
        changeCoverage(5701, [&](rt::Record& m) { m.set(rec::Mutuales().FACTURATRASLADOS, rt::Decimal(mark)); });
    }

    // FAC1:CLAVE and FAC1:AUX9 of the newest invoice's transport line, as "clave / aux9".
    std::string billedDistance() {
        const rec::FacCueFile& FAC1 = rec::FacCue();
        const long code = headers().back().code;
        rt::FileCursor cursor(file(FAC1));
        cursor.rec().set(FAC1.CODIGO, code);
        cursor.setFromRecord(FAC1.KeyCodigoRelacion);
        std::string out;
        while (cursor.next() == 0 && cursor.rec().getLong(FAC1.CODIGO) == code) {
            if (cursor.rec().getLong(FAC1.FACTURA) != 3) continue;
            out = cursor.rec().getString(FAC1.CLAVE) + " / " + cursor.rec().getDecimal(FAC1.AUX9).toString();
        }
        return out;
    }

private:
    std::vector<std::string> headerTexts(rt::Fld field) {
        std::vector<std::string> out;
        rt::FileCursor c(file(rec::FactCab()));
        for (c.setOrder(); c.next() == 0;) out.push_back(c.rec().getString(field));
        return out;
    }
};

}  // namespace testing_support
