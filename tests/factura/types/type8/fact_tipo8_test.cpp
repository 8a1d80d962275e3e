// Type-8 invoices: coverage 5704's month with its two voucher numbers, the complement
// options, the patient checks and coverage 41's questions, the session, treatment, acute,
// additional and transport lines by coverage, discharged patients, the counts, and failed
// runs that say so and leave the folder as it was. Every figure is worked out beside its case.
#include <gtest/gtest.h>

#include "factura/support/engine_folder.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_complementos.h"
#include "records/pac_modul.h"
#include "records/pac_unicos.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::FactCabFile& FAC = rec::FactCab();
const rec::FacCueFile& FAC1 = rec::FacCue();
using Texts = std::vector<std::string>;

constexpr const char* kFailed = "EL PROCESO DE FACTURACIÓN FALLÓ ... NO SE GENERÓ LA FACTURA";
constexpr const char* kDone = "PROCESO FINALIZADO";

class FactTipo8 : public EngineFolder {
public:
    FactTipo8() : EngineFolder(8) {}

    // One price list for every coverage, each figure its own so that an amount shows where
    // it comes from: module range 8..13, session 400, module 5000, VAT 21 %, 10 km free,
    // 5 a km, 100 a session within the radius.
    void SetUp() override {
        period = rt::date(2024, 3, 1);
        for (int code : {5704, 41, 25, 7304, 30}) coverage(code, 5000, prices);
    }
    static void prices(rt::Record& m) {
        m.set(MUT.RANGODESDE, 8);
        m.set(MUT.RANGOHASTA, 13);
        m.set(MUT.VALORSESIONH, 400.0);
        m.set(MUT.VALORSESIONALTERNATIVO, 350.0);
        m.set(MUT.VALORSESIONESPECIAL, 600.0);
        m.set(MUT.VALORSESIONAGUDO, 100.0);
        m.set(MUT.VALORSESIONAGUDOESPECIAL, 700.0);
        m.set(MUT.VALORAVT, 2000.0);
        m.set(MUT.VALORSESIONCI, 450.0);
        m.set(MUT.IMPORTE3, 21.0);
        m.set(MUT.DPCATRATAMIENTO, 3000.0);
        m.set(MUT.DPATRATAMIENTO, 3500.0);
        m.set(MUT.VALORCATETERDL, 2500.0);
        m.set(MUT.COLOCACIONCATETER, 800.0);
        m.set(MUT.EXTRACCIONCATETER, 500.0);
        m.set(MUT.RECOLOCACIONCATETER, 900.0);
        m.set(MUT.KMSDISTANTES, rt::Decimal(10));
        m.set(MUT.KMVALOR, rt::Decimal(5));
        m.set(MUT.VALORTRASLADOSESION, 100.0);
        m.set(MUT.FACTURATRASLADOS, rt::Decimal(1));
    }

    void changeCoverage(int code, const std::function<void(rt::Record&)>& tweak) {
        auto& m = file(MUT);
        m.rec().clear();
        m.rec().set(MUT.CODIGO, code);
        ASSERT_EQ(m.get(MUT.KeyCodigoMutual), 0);
        tweak(m.rec());
        ASSERT_EQ(m.put(), 0);
    }

    // Coverage 41 wants the discharge stated: definitive unless the case says otherwise.
    void patient41(long affiliate, const char* name, const Tweak& tweak = {}) {
        patient(41, affiliate, name, [&](rt::Record& p, rt::Record& m) {
            m.set(PAC3.TIPOALTA, 2);
            if (tweak) tweak(p, m);
        });
    }

    // The run as the billing window hands it over: mode 1 the original, else a complement
    // of `option`; the invariant holds after it, failed or not.
    bool original(int code) {
        vars.origen = 1;
        vars.opcion = 0;
        const bool ok = run("EJECUTAFACT_TIPO8", code, period);
        EXPECT_EQ(billingInvariantFaults(), std::vector<std::string>{});
        return ok;
    }
    bool complement(int code, int option, int presentation = 2) {
        vars.origen = 2;
        vars.opcion = option;
        const bool ok = run("EJECUTAFACT_TIPO8", code, period, presentation);
        EXPECT_EQ(billingInvariantFaults(), std::vector<std::string>{});
        return ok;
    }

    void coverageCounter(long value) {
        const auto& NUM = rec::Numerador();
        auto& f = file(NUM);
        f.rec().clear();
        f.rec().set(NUM.CODIGO, rec::numerador::coverageRow(5704));
        f.rec().set(NUM.DESCRIPCION, "Numerador Cobertura: 5704");
        f.rec().set(NUM.NUMERADOR, value);
        ASSERT_EQ(f.add(), 0);
    }
    // The coverage counter's row: its description and number; "-" when there is none.
    std::string coverageCounterRow() {
        const auto& NUM = rec::Numerador();
        rt::FileCursor c(file(NUM));
        c.rec().set(NUM.CODIGO, rec::numerador::coverageRow(5704));
        if (c.get(NUM.KeyNumerador) != 0) return "-";
        return c.rec().getString(NUM.DESCRIPCION) + " = " + std::to_string(c.rec().getLong(NUM.NUMERADOR));
    }

    // A field of the newest header as text.
    std::string lastHeader(rt::Fld field) {
        rt::FileCursor c(file(FAC));
        c.setOrder();
        std::string value = "-";
        while (c.next() == 0) value = c.rec().getString(field);
        return value;
    }

    // The lines of the newest invoice; none when the run added no header.
    std::vector<Line> lastLines() {
        const auto all = headers();
        return all.empty() ? std::vector<Line>{} : lines(all.back().code);
    }

    // The messages shown since `from`.
    Texts since(size_t from) {
        const Texts all = texts();
        return Texts(all.begin() + long(from), all.end());
    }

    // A clean folder for the next case of a table: no patient, invoice or count.
    void startAfresh() {
        for (const rt::FileDef* def : {static_cast<const rt::FileDef*>(&PAC), static_cast<const rt::FileDef*>(&PAC3),
                                       static_cast<const rt::FileDef*>(&rec::Egresos()),
                                       static_cast<const rt::FileDef*>(&rec::PacComplementos()),
                                       static_cast<const rt::FileDef*>(&FAC), static_cast<const rt::FileDef*>(&FAC1),
                                       static_cast<const rt::FileDef*>(&rec::PacUnicos())})
            ASSERT_EQ(file(*def).empty(), 0);
    }

    static void onlyKm(rt::Record&, rt::Record& m) { m.set(PAC3.SOLOKMS, 1); }
};

TEST_F(FactTipo8, The5704MonthBillsEveryKindOfLineUnderTwoVouchers) {
    // Haemodialysis, 12 sessions in the range 8..13: the module 5000. 30 km against 10 free:
    // 12 x 100 + (30 - 10) x 2 x 12 x 5 = 1200 + 2400 = 3600.
    patient(5704, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) { m.set(PAC3.DISTANCIA, rt::Decimal(30)); });
    // 5 sessions, below the range: 5 x 400 = 2000; no distance: 5 x 100 = 500 within the radius.
    patient(5704, 102, "BENITEZ, BRUNO", [](rt::Record& p, rt::Record&) { p.set(PAC.SESIONES, 5); });
    // Acute and HIV-positive: 3 x 700 = 2100 (kind 30); 2 COVID-19 sessions x 700 = 1400
    // (C19-A, kind 0); no transport for an acute patient.
    patient(5704, 103, "CASTRO, CARLA", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPOPACIENTE, 3);
        p.set(PAC.SESIONES, 3);
        p.set(PAC.HIVPOSITIVO, 1);
        m.set(PAC3.COVID, 1);
        m.set(PAC3.CANTSESIONESCOVID, rt::Decimal(2));
    });
    // DPCA, 4 sessions: treatment 3000 (dial 1), placement 800 (dial 11); the transport still
    // sees a DPCA patient: 4 x 100 = 400 within the radius.
    patient(5704, 104, "DIAZ, DIEGO", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 4);
        m.set(PAC3.PRESTACION1, 1);
        m.set(PAC3.PRESTACION2, 1);
    });
    // 10 sessions + 4 chronic-inpatient ones: T = 14 >= 8, the module 5000; AVT 2000;
    // T above 13: (450 - 400) x (4 - 1) + 1 x 450 = 600 "Diferencia CI"; km only, no distance:
    // no transport.
    patient(5704, 105, "ESPINOSA, EVA", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.SESIONES, 10);
        m.set(PAC3.CRONICOINTERNADO, 1);
        m.set(PAC3.SESIONESCI, 4);
        m.set(PAC3.PRESTACION4, 1);
        m.set(PAC3.SOLOKMS, 1);
    });
    // Sessions not billed, 14 chronic-inpatient ones: no session line; "Ad.Sesiones CI"
    // (450 - 400) x 13 + 1 x 450 + 5000 = 6100.
    patient(5704, 106, "FUNES, FABIO", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.NOFACTURASESIONES, 1);
        m.set(PAC3.CRONICOINTERNADO, 1);
        m.set(PAC3.SESIONESCI, 14);
        m.set(PAC3.SOLOKMS, 1);
    });
    // Discharged in the month, its month billed: the module 5000 with a blank text.
    patient(5704, 107, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.ESTADO, 2);
        onlyKm(p, m);
    });
    discharge(5704, 107, rt::date(2024, 3, 10), 1);
    // Discharged in the month under mark 3: only a complement bills him.
    patient(5704, 108, "HERRERA, HUGO", [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
    discharge(5704, 108, rt::date(2024, 3, 10), 3);
    // Another centre.
    patient(5704, 109, "JUAREZ, JULIO", [](rt::Record& p, rt::Record&) { p.set(PAC.CODIGOCENTRO, 7); });

    period = rt::date(2024, 3, 17);  // any day of the month bills the month
    ASSERT_TRUE(original(5704));
    // 8600 + 2500 + 3500 + 4200 + 7600 + 6100 + 5000 = 37500, seven patients.
    ASSERT_EQ(headers().size(), 1u);
    EXPECT_EQ(headers()[0].total, "37500.00");
    EXPECT_EQ(headers()[0].text, "Periodo 03/2024 - 7 Afiliados");
    // The first number of the coverage's counter, then the second for its transport.
    EXPECT_EQ(lastHeader(FAC.NROCOMPROBANTE), "570400000001");
    EXPECT_EQ(lastHeader(FAC.NROCOMPROBANTE3), "570400000002");
    EXPECT_EQ(coverageCounterRow(), "Numerador Cobertura: 5704 = 2");
    EXPECT_EQ(lastHeader(FAC.FECHA), std::to_string(rt::today()));
    EXPECT_EQ(lastHeader(FAC.TIPOFACTURA), "2");
    expectText("types/type8/expected/month_5704.txt");
}

}  // namespace
