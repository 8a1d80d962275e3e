// Billing type 4 (rule text not "1"): the original and its complements. Coverage 5702 with
// its own lines, its voucher numbers and the ambulance fund; the general coverages with the
// patient checks and the transport by distance; 5501, 5502 and 6002's own rules; the stops,
// and failed writes that leave the folder as it was.
#include <gtest/gtest.h>

#include "factura/reports/anexo_v.h"
#include "factura/reports/report_support.h"
#include "factura/support/engine_folder.h"
#include "records/centros.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_lab.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "records/rangos_laboratorio.h"
#include "runtime/messages/buttons.h"
#include "runtime/report/text_dump.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::FactCabFile& FAC = rec::FactCab();

rt::Decimal dec(const char* text) { return *rt::Decimal::parse(text); }

// A patient's own values over the folder's default one (12 haemodialysis sessions).
Tweak hd(int sessions, const char* km = "0", const std::function<void(rt::Record&, rt::Record&)>& more = {}) {
    return [=](rt::Record& p, rt::Record& m) {
        p.set(PAC.SESIONES, sessions);
        m.set(PAC3.DISTANCIA, dec(km));
        if (more) more(p, m);
    };
}
Tweak dpca(int sessions, const std::function<void(rt::Record&, rt::Record&)>& more = {}) {
    return [=](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, sessions);
        if (more) more(p, m);
    };
}

class Type4 : public EngineFolder {
public:
    Type4() : EngineFolder(4) {}

    void SetUp() override {
        period = rt::date(2024, 3, 1);
        for (const rt::FileDef* def : std::vector<const rt::FileDef*>{&rec::PacLab(), &rec::RangosLaboratorio(),
                                                                      &rec::Centros(), &rec::Parametros()})
            open.take(file(*def));
        // Every laboratory result accepted, so that the patient checks let each patient through.
        const auto& RAN = rec::RangosLaboratorio();
        for (short code = 1; code <= 13; ++code) {
            auto& f = file(RAN);
            f.rec().clear();
            f.rec().set(RAN.CODIGO, code);
            f.rec().set(RAN.VMIN, rt::Decimal(1));
            f.rec().set(RAN.VMAX, rt::Decimal(10000));
            ASSERT_EQ(f.add(), 0);
        }
    }

    // Module 1000, session 80, range 12 to 13, 10 km included at 2.00 a km, transport billed.
    void typeFour(int code, const std::function<void(rt::Record&)>& more = {}) {
        coverage(code, 1000, [&](rt::Record& c) {
            c.set(MUT.VALORSESIONH, 80.0);
            c.set(MUT.RANGODESDE, 12);
            c.set(MUT.RANGOHASTA, 13);
            c.set(MUT.KMSDISTANTES, rt::Decimal(10));
            c.set(MUT.KMVALOR, rt::Decimal(2));
            c.set(MUT.FACTURATRASLADOS, rt::Decimal(1));
            c.set(MUT.VALORDPCA, 3000.0);
            c.set(MUT.VALORDPA, 3500.0);
            c.set(MUT.COLOCACIONCATETER, 400.0);
            c.set(MUT.EXTRECCATETER, 25.0);
            if (more) more(c);
        });
    }

    // Coverage 5702's prices besides those: acute 150, haemodiafiltration 90, AVT 700, CI
    // 200 a session, COVID-19 110 (acute 120) a session, transport base 10 a session, an
    // ambulance trip 500, VAT 21 %, the fund 100 a patient-session.
    void coverage5702() {
        typeFour(5702, [](rt::Record& c) {
            c.set(MUT.HDAGUDA, 150.0);
            c.set(MUT.VALORHDF, 90.0);
            c.set(MUT.HDFVVC, 700.0);
            c.set(MUT.HDVVCE, 200.0);
            c.set(MUT.HFVVC, 110.0);
            c.set(MUT.UFVVC, 120.0);
            c.set(MUT.ADICIONALPROFE, 10.0);
            c.set(MUT.MODULOEXPROFE, 500.0);
            c.set(MUT.IMPORTE3, 21.0);
            c.set(MUT.VALORSESIONHT, 100.0);
        });
    }

    // A patient the checks let through: his town, his province and a report of the month.
    void checked(int code, long affiliate, const char* name, const Tweak& tweak = {}) {
        patient(code, affiliate, name, [&](rt::Record& p, rt::Record& m) {
            p.set(PAC.LOCALIDAD, "CORDOBA");
            p.set(PAC.CODPOSTAL, 5000);
            if (tweak) tweak(p, m);
        });
        const auto& PAC1 = rec::PacLab();
        auto& f = file(PAC1);
        f.rec().clear();
        f.rec().set(PAC1.CODIGOMUTUAL, code);
        f.rec().set(PAC1.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(PAC1.CODIGOCENTRO, kCentre);
        f.rec().set(PAC1.FECHA, period + 9);
        for (rt::Fld v : {PAC1.CREATININA, PAC1.CLEARENCEMEDIDO, PAC1.CLEARENCECALCULADO, PAC1.UREA,
                          PAC1.UREAPOSTDIALISIS, PAC1.BICARBONATO, PAC1.HEMATOCRITO, PAC1.KALEMIA, PAC1.SODIO,
                          PAC1.COLESTEROL, PAC1.VOLUMENURINARIO, PAC1.UNIDADESEPO, PAC1.ALBUMINA})
            f.rec().set(v, rt::Decimal(50));
        ASSERT_EQ(f.add(), 0);
    }

    void dischargedOn(int code, long affiliate, const char* name, long date, int billedInMonth, const Tweak& t = {}) {
        patient(code, affiliate, name, [&](rt::Record& p, rt::Record& m) {
            p.set(PAC.ESTADO, 2);
            if (t) t(p, m);
        });
        discharge(code, affiliate, date, billedInMonth);
    }

    rt::Record header(long code) {
        auto& f = file(FAC);
        f.rec().clear();
        f.rec().set(FAC.CODIGO, code);
        EXPECT_EQ(f.get(FAC.KeyCodigoRelation), 0);
        return f.rec();
    }

    // The current centre's row, with or without coverage 5501's zone.
    void centre(bool zone) {
        auto& f = file(rec::Centros());
        f.rec().clear();
        f.rec().set(rec::Centros().CODIGOCENTRO, kCentre);
        const bool found = f.get(rec::Centros().KeyCodigo) == 0;
        f.rec().set(rec::Centros().ADICIONALZONA, zone ? 1 : 0);
        ASSERT_EQ(found ? f.put() : f.add(), 0);
    }

    // Takes the patient out of the folder, so that the next run bills without him.
    void forget(int code, long affiliate) {
        auto& f = file(PAC);
        f.rec().clear();
        f.rec().set(PAC.CODIGOMUTUAL, code);
        f.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(PAC.CODIGOCENTRO, kCentre);
        ASSERT_EQ(f.get(PAC.KeyMutualAfi), 0);
        ASSERT_EQ(f.erase(), 0);
    }

    long billingMark(long affiliate) {
        auto& f = file(PAC);
        rt::FileCursor c(f);
        for (c.setOrder(); c.next() == 0;)
            if (c.rec().getDecimal(PAC.NROAFILIADO) == rt::Decimal(affiliate)) return long(c.rec().getLong(PAC.FACTURAR));
        return -1;
    }
};

TEST_F(Type4, Coverage5702BillsEachLineAndTheFundOfThePatientsBilled) {
    coverage5702();
    // 15 sessions: the module and 2 sessions at 80 = 1160; 30 km: 15 x 10 + (30 - 10) x 2 x 15 x 2 = 1350.
    patient(5702, 101, "ALVAREZ, ANA", hd(15, "30"));
    // Acute: 12 x 150 = 1800 "PA"; no distance, so only the base: 12 x 10 = 120.
    patient(5702, 102, "BENITEZ, BRUNO", hd(12, "0", [](rt::Record& p, rt::Record&) { p.set(PAC.TIPOPACIENTE, 3); }));
    // DPCA, 4 sessions: the month 3000 whatever its flag, training 400 (type 11), icodextrin
    // 3 x 25 = 75, the base transport 4 x 10 = 40, AVT 700, CI 2 x 200 = 400, C19 5 x 110 = 550.
    patient(5702, 103, "CASTRO, CARLA", dpca(4, [](rt::Record&, rt::Record& m) {
                m.set(PAC3.COLOCACATETER, 1);
                m.set(PAC3.OTROTEXTO3, "1");
                m.set(PAC3.CANTIDADICODEXTRINA, 3);
                m.set(PAC3.MARCAAVT, 1);
                m.set(PAC3.CRONICOINTERNADO, 1);
                m.set(PAC3.SESIONESCI, 2);
                m.set(PAC3.CONFECHASDESDEHASTA, 1);
                m.set(PAC3.SESIONESCOVIDTEXTO, "05");
            }));
    // Not charged and carried by ambulance: no dialysis and no transport line, 3 trips x 2 x 500 = 3000.
    patient(5702, 104, "DIAZ, DIEGO", hd(12, "0", [](rt::Record&, rt::Record& m) {
                m.set(PAC3.NOFACTURAMODULO, 1);
                m.set(PAC3.AMBULANCIA, 1);
                m.set(PAC3.SESIONESCOVID, rt::Decimal(3));
            }));
    dischargedOn(5702, 105, "ESPINOSA, EVA", rt::date(2024, 3, 10), 0);  // left in March, March not billed
    dischargedOn(5702, 106, "FUNES, FABIO", rt::date(2024, 3, 15), 1);   // 1000 and the base 120
    station.messages().answer(rt::ButtonRetry);                         // "CONTINUAR" the ambulance
    ASSERT_TRUE(run("FACTURATIPO4", 5702, period));
    // Five patients billed: the fund is 5 x 13 x 100 = 6500; 13715 of lines besides it.
    EXPECT_EQ(headers(), (std::vector<Header>{{121, 1, 1, "20215.00", "5.00", "Periodo 03/2024 - 5 Afiliados", "1000.00"}}));
    const rt::Record h = header(121);
    EXPECT_EQ(std::string(h.getString(FAC.NROCOMPROBANTE)).substr(0, 12), "570200000001");
    EXPECT_EQ(h.getLong(FAC.FECHA), rt::today());
    EXPECT_EQ(h.getLong(FAC.TIPOFACTURA), 2) << "a centre without a default voucher type gets B";
    EXPECT_EQ(billingMark(105), 1);
    EXPECT_EQ(billingMark(106), 0);
    expectText("types/type4/expected/5702_original.txt");
}

TEST_F(Type4, Coverage5702NumbersItsVouchersAcrossOriginalsAndComplements) {
    coverage5702();
    patient(5702, 101, "ALVAREZ, ANA");
    auto& par = file(rec::Parametros());
    par.rec().clear();
    par.rec().set(rec::Parametros().CODIGO, 1.0);
    par.rec().set(rec::Parametros().CENTRO, kCentre);
    par.rec().set(rec::Parametros().TIPOFACTURA, 1);
    ASSERT_EQ(par.add(), 0);
    ASSERT_TRUE(run("FACTURATIPO4", 5702, period));
    numberInvoices();
    tick(5702, 101, period);
    vars.opcion = 2;
    ASSERT_TRUE(run("COMPLEMENTOTIPO4", 5702, period, 2));
    EXPECT_EQ(std::string(header(122).getString(FAC.NROCOMPROBANTE)).substr(0, 12), "570200000002");
    EXPECT_EQ(header(122).getLong(FAC.TIPOFACTURA), 1) << "the centre's default voucher type";
}

TEST_F(Type4, A5702CounterBeyondEightDigitsIsRefused) {
    // 99999999 + 1 would carry into the coverage's digits.
    coverage5702();
    coverageCounter(5702, 99999999);
    patient(5702, 101, "ALVAREZ, ANA");
    const auto before = snapshot();
    EXPECT_FALSE(run("FACTURATIPO4", 5702, period));
    EXPECT_EQ(texts().back(),
              "El Numerador Cobertura: 5702 no cabe en los ocho dígitos del comprobante|EL PROCESO ABORTARÁ.");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Type4, NobodyBilledLeavesNeitherHeaderNorFund) {
    coverage5702();
    // Started, but left in the billed month without billing it: no line and nobody counted.
    dischargedOn(5702, 101, "ALVAREZ, ANA", rt::date(2024, 3, 10), 0);
    ASSERT_TRUE(run("FACTURATIPO4", 5702, period));
    EXPECT_TRUE(headers().empty());
    EXPECT_TRUE(lines(121).empty()) << "no fund line without its invoice";
    EXPECT_EQ(texts(), std::vector<std::string>{"SIN AFILIADOS PARA FACTURAR"});

    // A general coverage bills no haemodiafiltration, and this one no transport: its patient
    // is counted, but with no line there is no invoice of 0 either.
    typeFour(30, [](rt::Record& c) { c.set(MUT.FACTURATRASLADOS, rt::Decimal(0)); });
    checked(30, 201, "BENITEZ, BRUNO", hd(12, "0", [](rt::Record& p, rt::Record&) { p.set(PAC.TIPODIALISIS, 6); }));
    ASSERT_TRUE(run("FACTURATIPO4", 30, period));
    EXPECT_TRUE(headers().empty());
    EXPECT_EQ(texts().back(), "SIN AFILIADOS PARA FACTURAR");
}

TEST_F(Type4, AGeneralCoverageChecksThePatientsAndBillsTheTransportByDistance) {
    typeFour(30);
    checked(30, 201, "ALVAREZ, ANA", hd(10, "30"));  // 10 x 80 = 800; (30 - 10) x 2 x 10 x 2 = 800
    // Above the range: the module and the 2 sessions beyond it, 1160 (not a line of 0);
    // without a distance a kind-4 line of 0 declares it.
    checked(30, 202, "BENITEZ, BRUNO", hd(15));
    // The transport's VAT: 960 + 10.5 % = 1060.80.
    checked(30, 203, "CASTRO, CARLA", hd(12, "30", [](rt::Record&, rt::Record& m) { m.set(PAC3.FACTURAIVA, 1); }));
    // A km cap of 20 under the 30 km: (20 - 10) x 2 x 12 x 2 = 480 and "20".
    checked(30, 204, "DIAZ, DIEGO", hd(12, "30", [](rt::Record&, rt::Record& m) { m.set(PAC3.DISTANCIATOPE, 20); }));
    // Within the included 10 km the transport bills nothing: a line of 0 declares the 8 km.
    checked(30, 205, "ESPINOSA, EVA", hd(12, "8"));
    // DPCA with both flags: the month and the training (type 11), no transport.
    checked(30, 206, "FUNES, FABIO", dpca(1, [](rt::Record&, rt::Record& m) {
                m.set(PAC3.TRATAMIENTOMENSUAL, 1);
                m.set(PAC3.COLOCACATETER, 1);
            }));
    ASSERT_TRUE(run("FACTURATIPO4", 30, period));
    EXPECT_EQ(headers(), (std::vector<Header>{{121, 1, 1, "10700.80", "6.00", "Periodo 03/2024 - 6 Afiliados", "1000.00"}}));
    EXPECT_TRUE(std::string(header(121).getString(FAC.NROCOMPROBANTE)).find_first_not_of(' ') == std::string::npos)
        << "only 5702 numbers its vouchers";
    expectText("types/type4/expected/general_original.txt");
}

// The sworn transport declaration of the invoice lists every patient whose distance the run
// declared: billed beyond the included km, within them (a line of 0) and without one.
TEST_F(Type4, TheSwornDeclarationListsEveryDeclaredDistance) {
    typeFour(30);
    checked(30, 201, "ALVAREZ, ANA", hd(12, "30"));  // (30 - 10) x 2 x 12 x 2 = 960
    checked(30, 202, "BENITEZ, BRUNO", hd(12, "8"));
    checked(30, 203, "CASTRO, CARLA", hd(12));
    ASSERT_TRUE(run("FACTURATIPO4", 30, period));
    factura::reports::AnexoV report({121, period, 30, 1}, rt::date(2024, 4, 2), factura::reports::AffiliatePrefix::All);
    report.setCentre(kCentre);
    const auto pages = reports_test::previewed(report, station.messages());
    reports_test::expectGolden("anexo5_type4.txt", rt::report::textDump(pages));
    EXPECT_EQ(report.totals().rows, 3);
    EXPECT_EQ(report.totals().amount.toString(), "960.00");
}

TEST_F(Type4, TheRulesOfCoverages5501And5502And6002) {
    struct Case {
        int coverage;
        Tweak patient;
        bool zone;  // the centre bills coverage 5501's zone
        std::vector<Line> lines;
    };
    const auto hiv = [](int sessions) {
        return hd(sessions, "0", [](rt::Record& p, rt::Record&) { p.set(PAC.HIV, 1); });
    };
    const Case cases[] = {
        // HIV-positive: 20 % with the VAT mark.
        {5502, hiv(12), false, {{"PACIENTE", 0, "Combinada", 12, "1200.00", "", 2}, {"PACIENTE", 4, "", 12, "0.00", "", 2}}},
        // The zone and HIV, 20 % each: 1000 x 1.2 x 1.2 = 1440, kind 6 with 5501's codes.
        {5501, hiv(12), true, {{"PACIENTE", 6, "270102", 12, "1440.00", "125", 2}, {"PACIENTE", 4, "", 12, "0.00", "", 2}}},
        // An acute 5501 patient: (80 x 0.2 + 80) x 12 = 1152.
        {5501, hd(12, "0", [](rt::Record& p, rt::Record&) { p.set(PAC.TIPOPACIENTE, 3); }), false,
         {{"PACIENTE", 0, "270110", 12, "1152.00", "130", 2}, {"PACIENTE", 4, "", 12, "0.00", "", 2}}},
        // 6002's module covers the sessions above the range; 40 km pays 15 % of it, 150.
        {6002, hd(15, "40"), false, {{"PACIENTE", 0, "Combinada", 15, "1000.00", "275002", 2}, {"PACIENTE", 3, "40", 15, "150.00", "", 2}}},
        // A 6002 patient without a distance gets no transport line.
        {6002, hd(12), false, {{"PACIENTE", 0, "Combinada", 12, "1000.00", "275002", 2}}},
        // 6002's DPCA: the month whatever its flag; 70 km pays 20 % of 3000 / 13 = 46.153...
        {6002, dpca(1, [](rt::Record&, rt::Record& m) { m.set(PAC3.DISTANCIA, rt::Decimal(70)); }), false,
         {{"PACIENTE", 0, "Combinada", 1, "3000.00", "275004", 1}, {"PACIENTE", 3, "70", 1, "46.15", "", 1}}},
    };
    for (int code : {5501, 5502, 6002}) typeFour(code);
    long code = 120;
    long affiliate = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coverage);
        centre(c.zone);
        checked(c.coverage, ++affiliate, "PACIENTE", c.patient);
        ASSERT_TRUE(run("FACTURATIPO4", c.coverage, period)) << texts().back();
        EXPECT_EQ(lines(++code), c.lines);
        numberInvoices();
        forget(c.coverage, affiliate);
    }
}

TEST_F(Type4, Coverage5702PricesTheTransportByItsBaseItsKilometresAndItsVat) {
    coverage5702();
    struct Case {
        const char* km;
        bool noTransport, vat;
        const char* amount;  // empty: no transport line
    } cases[] = {
        {"30", false, false, "1080.00"},  // 12 x 10 + (30 - 10) x 2 x 12 x 2 = 120 + 960
        {"30", false, true, "1306.80"},   // 1080 + 21 %
        {"30", true, false, "960.00"},    // the kilometres alone
        {"30", true, true, "1161.60"},    // 960 + 21 %
        {"8", false, false, "120.00"},    // within the 10 km: the base alone
        {"8", false, true, "120.00"},     // and no VAT on it
        {"8", true, false, ""},           // nothing to bill: no line
    };
    long code = 120;
    long affiliate = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.km) + (c.noTransport ? " no-transport" : "") + (c.vat ? " vat" : ""));
        patient(5702, ++affiliate, "PACIENTE", hd(12, c.km, [&](rt::Record&, rt::Record& m) {
                    m.set(PAC3.SINTRASLADO, c.noTransport ? 1 : 0);
                    m.set(PAC3.FACTURAIVA, c.vat ? 1 : 0);
                }));
        ASSERT_TRUE(run("FACTURATIPO4", 5702, period));
        std::vector<Line> expected{{"PACIENTE", 0, "Combinada", 12, "1000.00", "", 2}};
        if (*c.amount) expected.push_back({"PACIENTE", 3, c.km, 12, c.amount, "", 2});
        expected.push_back({"ZZ**FONDO AMBULANCIA**ZZ", 11, "", 0, "1300.00", "Fondo Ambulancia", 0});
        EXPECT_EQ(lines(++code), expected);
        numberInvoices();
        forget(5702, affiliate);
    }
}

TEST_F(Type4, TheTransportSessionsTheUserAccepts) {
    typeFour(30);
    // 12 sessions at 30 km, the module offering 10 for the transport: (30 - 10) x 2 x 10 x 2 = 800
    // when accepted, 960 on the 12 sessions when not.
    checked(30, 201, "ALVAREZ, ANA", hd(12, "30", [](rt::Record&, rt::Record& m) { m.set(PAC3.SESIONESTRASLADO, "10"); }));
    station.messages().answer(rt::ButtonYes);
    ASSERT_TRUE(run("FACTURATIPO4", 30, period));
    EXPECT_EQ(lines(121).back(), (Line{"ALVAREZ, ANA", 3, "30", 10, "800.00", "", 2}));
    EXPECT_NE(texts().front().find("Se facturarán: 10 sesiones sobre los traslados |del paciente: ALVAREZ, ANA"),
              std::string::npos);
    numberInvoices();
    station.messages().answer(rt::ButtonNo);
    ASSERT_TRUE(run("FACTURATIPO4", 30, period));
    EXPECT_EQ(lines(122).back(), (Line{"ALVAREZ, ANA", 3, "30", 12, "960.00", "", 2}));
}

TEST_F(Type4, StopsThatLeaveNothingBehind) {
    struct Case {
        int coverage;
        Tweak patient;
        std::string message;
    } cases[] = {
        {5702, dpca(5), "El tipo de Diálisis del Paciente: PACIENTE"},
        {5702, hd(12, "0", [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); }),
         "Error al localizar Módulo especial de facturación del paciente: PACIENTE|Por favor ingréselo ... El presente "
         "proceso abortará"},
        {30, dpca(1), "No se ha hallado el importe de facturación DPCA ... EL PROCESO ABORTARÁ"},
        {30, hd(12, "0", [](rt::Record& p, rt::Record&) { p.set(PAC.TIPODIALISIS, 3); }),
         "Tipo de Diálisis del paciente: PACIENTE NO CONTEMPLADA ... el proceso abortará"},
        {30, [](rt::Record& p, rt::Record&) { p.set(PAC.LOCALIDAD, ""); }, "Carece de Localidad"},
    };
    coverage5702();
    typeFour(30);
    patient(5702, 100, "ALVAREZ, ANA");
    long affiliate = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        checked(c.coverage, ++affiliate, "PACIENTE", c.patient);
        const auto before = snapshot();
        EXPECT_FALSE(run("FACTURATIPO4", c.coverage, period));
        EXPECT_NE(texts().back().find(c.message), std::string::npos) << texts().back();
        EXPECT_EQ(snapshot(), before);
        forget(c.coverage, affiliate);
    }
    // "ABORTAR" the ambulance ends the run.
    patient(5702, 110, "BENITEZ, BRUNO", hd(12, "0", [](rt::Record&, rt::Record& m) { m.set(PAC3.AMBULANCIA, 1); }));
    const auto before = snapshot();
    station.messages().answer(rt::ButtonAbort);
    EXPECT_FALSE(run("FACTURATIPO4", 5702, period));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Type4, ComplementOptionsOf5702And6002) {
    coverage5702();
    typeFour(6002);
    // 30 km: 12 x 10 + (30 - 10) x 2 x 12 x 2 = 1080; AVT 700.
    patient(5702, 101, "ALVAREZ, ANA", hd(12, "30", [](rt::Record&, rt::Record& m) { m.set(PAC3.MARCAAVT, 1); }));
    // Ambulance, no trips given: 500 x 2 x 12 = 12000; his transport bills nothing beside it.
    patient(5702, 102, "BENITEZ, BRUNO", hd(12, "30", [](rt::Record&, rt::Record& m) { m.set(PAC3.AMBULANCIA, 1); }));
    // DPCA of 5702: option C bills his transport, 1 x 10 = 10.
    patient(5702, 103, "CASTRO, CARLA", dpca(1));
    // Left in April: billed in the complement, then no longer to bill.
    dischargedOn(5702, 104, "DIAZ, DIEGO", rt::date(2024, 4, 3), 0, hd(12, "30"));
    patient(5702, 105, "ESPINOSA, EVA", hd(12, "30"));  // not ticked
    patient(6002, 201, "FUNES, FABIO", hd(12, "40"));
    for (long a : {101, 102, 103, 104}) tick(5702, a, period);
    tick(6002, 201, period);

    struct Case {
        int coverage;
        int option;
    } cases[] = {{5702, 3}, {5702, 4}, {6002, 2}};
    int presentation = 1;
    for (const Case& c : cases) {
        vars.opcion = c.option;
        if (c.option == 4) station.messages().answer(rt::ButtonRetry);  // "CONTINUAR" the ambulance
        ASSERT_TRUE(run("COMPLEMENTOTIPO4", c.coverage, period, ++presentation));
        numberInvoices();
    }
    EXPECT_EQ(billingMark(104), 0);
    expectText("types/type4/expected/complements.txt");
}

TEST_F(Type4, TheNoChargeMarkKeepsTheIcodextrinOutOnlyForADischargedPatientOfAComplement) {
    coverage5702();
    const auto noChargeWithIcodextrin = dpca(1, [](rt::Record&, rt::Record& m) {
        m.set(PAC3.NOFACTURAMODULO, 1);
        m.set(PAC3.OTROTEXTO3, "1");
        m.set(PAC3.CANTIDADICODEXTRINA, 2);
    });
    // Active: no month, but the icodextrin, 2 x 25 = 50, and the base transport 1 x 10.
    patient(5702, 101, "ALVAREZ, ANA", noChargeWithIcodextrin);
    // Left in April: no month and no icodextrin either; the transport still, and counted.
    dischargedOn(5702, 102, "BENITEZ, BRUNO", rt::date(2024, 4, 3), 0, noChargeWithIcodextrin);
    for (long a : {101, 102}) tick(5702, a, period);
    vars.opcion = 1;
    ASSERT_TRUE(run("COMPLEMENTOTIPO4", 5702, period, 2));
    EXPECT_EQ(lines(121), (std::vector<Line>{{"ALVAREZ, ANA", 12, "Combinada", 1, "50.00", "extraneal icodextrina", 1},
                                            {"ALVAREZ, ANA", 3, "Combinada", 1, "10.00", "", 1},
                                            {"BENITEZ, BRUNO", 3, "Combinada", 1, "10.00", "", 1}}));
    EXPECT_EQ(headers().at(0).capitas, "2.00");
}

TEST_F(Type4, AComplementRepeatsTheSessionsOfTheOriginal) {
    typeFour(6002);
    checked(6002, 101, "ALVAREZ, ANA", hd(12));
    ASSERT_TRUE(run("FACTURATIPO4", 6002, period));
    numberInvoices();
    auto& f = file(PAC);
    f.rec().clear();
    f.rec().set(PAC.CODIGOMUTUAL, 6002);
    f.rec().set(PAC.NROAFILIADO, rt::Decimal(101));
    f.rec().set(PAC.CODIGOCENTRO, kCentre);
    ASSERT_EQ(f.get(PAC.KeyMutualAfi), 0);
    f.rec().set(PAC.SESIONES, 8);  // below the range now: 8 x 80 would be 640
    ASSERT_EQ(f.put(), 0);
    tick(6002, 101, period);
    vars.opcion = 2;
    vars.mismasSesionesOriginal = 1;
    ASSERT_TRUE(run("COMPLEMENTOTIPO4", 6002, period, 2));
    EXPECT_EQ(lines(122), (std::vector<Line>{{"ALVAREZ, ANA", 0, "Combinada", 12, "1000.00", "275002", 2}}));
    vars.mismasSesionesOriginal = 0;
    numberInvoices();
    ASSERT_TRUE(run("COMPLEMENTOTIPO4", 6002, period, 3));
    EXPECT_EQ(lines(123), (std::vector<Line>{{"ALVAREZ, ANA", 0, "Combinada", 8, "640.00", "275002", 2}}));
}

TEST_F(Type4, AFailedWriteLeavesTheFolderAndTheCountersAsTheyWere) {
    coverage5702();
    patient(5702, 101, "ALVAREZ, ANA", hd(12, "30"));
    dischargedOn(5702, 102, "BENITEZ, BRUNO", rt::date(2024, 3, 15), 1, hd(12, "0", [](rt::Record&, rt::Record& m) {
                     m.set(PAC3.MARCAAVT, 1);
                 }));
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 2, "Error al intentar agregar registro Factura Cuerpo (Extras)...90"},
            {"Pacientes", 1, "Error al actualizar Pacientes...90"},
            {"FacCue", 5, "Error al intentar actualizar Factura Cuerpo (AVT)...90"},
            {"FacCue", 6, "Error al intentar actualizar Factura Cuerpo (FONDO AMBULANCIA)...90"},
            {"Numerador", 2, "Error al Agregar Numerador Automático de Factura Cobertura: 5702   ... abortando"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR ...90"},
        },
        [&](const ForcedFailure&) { return run("FACTURATIPO4", 5702, period); });
}

}  // namespace
