// Billing type 4 when the coverage's rule text is "1": haemodialysis by the session range
// with the sessions above it apart, DPCA/DPA months and catheter lines, paediatric patients
// at coverage 26's modules, coverage 26's zone surcharge, the transport by km with its
// extra sessions; the complement's three options, the stops and failed writes.
#include <gtest/gtest.h>

#include "factura/support/engine_folder.h"
#include "records/centros.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::MutualesFile& MUT = rec::Mutuales();

Tweak patientOf(int dialysis, int sessions, int km = 0, int cap = 0, const std::function<void(rt::Record&)>& more = {}) {
    return [=](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, dialysis);
        p.set(PAC.SESIONES, sessions);
        m.set(PAC3.DISTANCIA, rt::Decimal(km));
        m.set(PAC3.DISTANCIATOPE, cap);
        if (more) more(m);
    };
}
std::function<void(rt::Record&)> flags(std::initializer_list<rt::Fld> set) {
    return [set](rt::Record& m) {
        for (rt::Fld f : set) m.set(f, 1);
    };
}

class Type4B : public EngineFolder {
public:
    Type4B() : EngineFolder(4) {}

    void SetUp() override {
        period = rt::date(2024, 3, 1);
        open.take(file(rec::Centros()));
    }

    // Module 1000, session 90, range 12 to 13, 20 km included at 2.00 a km, transport billed;
    // DPCA 3000, DPA 3500, placement 400, extraction 150, re-placement 200, both 300.
    void fourB(int code, double additional = 0, int transport = 1) {
        coverage(code, 1000, [=](rt::Record& c) {
            c.set(MUT.TEXTOFACTURACION, "1");
            c.set(MUT.VALORSESIONH, 90.0);
            c.set(MUT.RANGODESDE, 12);
            c.set(MUT.RANGOHASTA, 13);
            c.set(MUT.KMSDISTANTES, rt::Decimal(20));
            c.set(MUT.KMVALOR, rt::Decimal(2));
            c.set(MUT.FACTURATRASLADOS, rt::Decimal(transport));
            c.set(MUT.VALORDPCA, 3000.0);
            c.set(MUT.VALORDPA, 3500.0);
            c.set(MUT.COLOCACIONCATETER, 400.0);
            c.set(MUT.EXTRACCIONCATETER, 150.0);
            c.set(MUT.RECOLOCACIONCATETER, 200.0);
            c.set(MUT.EXTRECCATETER, 300.0);
            c.set(MUT.ADICIONALMAYOR, additional);
        });
    }

    void zoneCentre() {
        auto& f = file(rec::Centros());
        f.rec().clear();
        f.rec().set(rec::Centros().CODIGOCENTRO, kCentre);
        f.rec().set(rec::Centros().ZONADESFAVORABLE, 1);
        ASSERT_EQ(f.add(), 0);
    }

    // The practice code and the extra mark of each line of the invoice, in key order.
    std::vector<std::pair<long, std::string>> codes(long code) {
        const auto& FAC1 = rec::FacCue();
        rt::FileCursor c(file(FAC1));
        c.rec().clear();
        c.rec().set(FAC1.CODIGO, code);
        c.setFromRecord(FAC1.KeyCodigoRelacion);
        std::vector<std::pair<long, std::string>> out;
        while (c.next() == 0 && c.rec().getLong(FAC1.CODIGO) == code)
            out.emplace_back(long(c.rec().getLong(FAC1.OTRONUMAUX1)), c.rec().getDecimal(FAC1.AUX11).toString());
        return out;
    }
};

TEST_F(Type4B, TheOriginalBillsEachDialysisTypeAndTheTransport) {
    fourB(30);
    patient(30, 101, "ALVAREZ, ANA", patientOf(2, 13));  // the module, 1000; no distance: a kind-4 line of 0
    // 15 sessions: 13 at the module and 2 extra at 90 = 180; 40 km capped at 30:
    // (30 - 20) x 2 x 13 x 2 = 520 and the 2 extra sessions' km, (30 - 20) x 2 x 2 x 2 = 80.
    patient(30, 102, "BENITEZ, BRUNO", patientOf(2, 15, 40, 30));
    patient(30, 103, "CASTRO, CARLA", patientOf(2, 8, 15));  // 8 x 90 = 720; 15 km pays nothing: no line
    // DPCA with every flag: the month, the placement and one line for extraction and re-placement.
    patient(30, 104, "DIAZ, DIEGO",
            patientOf(1, 1, 0, 0, flags({PAC3.TRATAMIENTOMENSUAL, PAC3.COLOCACATETER, PAC3.EXTRECATETER, PAC3.RECOLOCACATETER})));
    patient(30, 105, "ESPINOSA, EVA", patientOf(5, 1, 0, 0, flags({PAC3.TRATAMIENTOMENSUAL, PAC3.EXTRECATETER})));
    // Acetate: the line with its sessions and no amount; (30 - 20) x 2 x 12 x 2 = 480.
    patient(30, 106, "FUNES, FABIO", patientOf(3, 12, 30));
    // Left in March, marked to bill it: 1000; within the included km his transport line
    // declares the km and bills nothing.
    patient(30, 107, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
        patientOf(2, 12, 10)(p, m);
        p.set(PAC.ESTADO, 2);
    });
    discharge(30, 107, rt::date(2024, 3, 20), 1);
    patient(30, 108, "HERRERA, HUGO", [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
    discharge(30, 108, rt::date(2024, 2, 20), 1);  // left before the month
    ASSERT_TRUE(run("FACTURATIPO4B", 30, period));
    EXPECT_EQ(headers(), (std::vector<Header>{{121, 1, 1, "12330.00", "7.00", "Periodo 03/2024 - 7 Afiliados", "1000.00"}}));
    EXPECT_EQ(codes(121), (std::vector<std::pair<long, std::string>>{
                              {279006, "0.00"}, {279006, "0.00"},                                     // 101
                              {279006, "0.00"}, {279006, "1.00"}, {579043, "0.00"}, {579043, "1.00"},  // 102
                              {270102, "0.00"},                                                        // 103
                              {279002, "0.00"}, {279013, "0.00"}, {279018, "0.00"},                    // 104
                              {279015, "0.00"}, {279016, "0.00"},                                      // 105
                              {0, "0.00"}, {579043, "0.00"},                                           // 106
                              {279006, "0.00"}, {579043, "0.00"},                                     // 107
                          }));
    expectText("types/type4/expected/4b_original.txt");
}

TEST_F(Type4B, TransportOffBillsNeitherTheTransportNorItsExtraKilometres) {
    fourB(30, 0, 0);
    patient(30, 102, "BENITEZ, BRUNO", patientOf(2, 15, 40, 30));
    ASSERT_TRUE(run("FACTURATIPO4B", 30, period));
    EXPECT_EQ(lines(121), (std::vector<Line>{{"BENITEZ, BRUNO", 0, "Combinada", 13, "1000.00", "HD", 2},
                                            {"BENITEZ, BRUNO", 0, "Combinada", 2, "180.00", "Sesiones Extras", 2}}));
}

TEST_F(Type4B, PaediatricPatientsAndTheZoneOfCoverage26) {
    zoneCentre();
    fourB(26, 30);
    fourB(31, 10);
    // Coverage 26 in the zone: 1000 + 30 % = 1300, code 279115, kind 6.
    patient(26, 201, "ALVAREZ, ANA", patientOf(2, 13));
    // Paediatric DPA: module "16" 2000 + 30 % = 2600, code 279152, "T.M.PP"; "15" must exist too.
    patient(26, 202, "BENITEZ, BRUNO", patientOf(5, 1, 0, 0, [](rt::Record& m) {
                m.set(PAC3.TRATAMIENTOMENSUAL, 1);
                m.set(PAC3.PEDIATRICO, rt::Decimal(1));
            }));
    // Another coverage in the zone: kind 6, no surcharge.
    patient(31, 301, "CASTRO, CARLA", patientOf(2, 13));

    const auto before = snapshot();
    EXPECT_FALSE(run("FACTURATIPO4B", 26, period)) << "module 15 is missing";
    EXPECT_EQ(texts().back(), "Error al localizar Módulo del Paciente Pédiatrico - TRATAMIENTO MENSUAL .... ABORTANDO");
    EXPECT_EQ(snapshot(), before);

    price(26, "15", "1800", 0);
    price(26, "16", "2000", 0);
    ASSERT_TRUE(run("FACTURATIPO4B", 26, period));
    numberInvoices();
    ASSERT_TRUE(run("FACTURATIPO4B", 31, period));
    EXPECT_EQ(lines(121), (std::vector<Line>{{"ALVAREZ, ANA", 6, "Combinada", 13, "1300.00", "HD", 2},
                                            {"ALVAREZ, ANA", 4, "", 13, "0.00", "HD", 2},
                                            {"BENITEZ, BRUNO", 6, "Combinada", 1, "2600.00", "T.M.PP", 5}}));
    EXPECT_EQ(codes(121)[0].first, 279115);
    EXPECT_EQ(codes(121)[2].first, 279152);
    EXPECT_EQ(lines(122), (std::vector<Line>{{"CASTRO, CARLA", 6, "Combinada", 13, "1000.00", "HD", 2},
                                            {"CASTRO, CARLA", 4, "", 13, "0.00", "HD", 2}}));
}

TEST_F(Type4B, TheComplementsThreeOptions) {
    fourB(30);
    patient(30, 102, "BENITEZ, BRUNO", patientOf(2, 15, 40, 30));
    patient(30, 104, "DIAZ, DIEGO", patientOf(1, 1, 0, 0, flags({PAC3.TRATAMIENTOMENSUAL})));
    // Left in April: a complement bills him whatever his re-admissions, then he leaves the billing.
    patient(30, 107, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
        patientOf(2, 12, 30)(p, m);
        p.set(PAC.ESTADO, 2);
    });
    discharge(30, 107, rt::date(2024, 4, 2), 0);
    for (long a : {102, 104, 107}) tick(30, a, period);
    int presentation = 1;
    for (int option : {1, 2, 3}) {
        vars.opcionB = option;
        ASSERT_TRUE(run("COMPLEMENTOTIPO4B", 30, period, ++presentation));
        numberInvoices();
    }
    // Option III bills the DPCA patient nothing but still counts him.
    EXPECT_EQ(headers().back().capitas, "3.00");
    expectText("types/type4/expected/4b_complements.txt");
}

TEST_F(Type4B, AReadmissionAfterTheDischargeKeepsThePatientOutOfTheOriginalOnly) {
    fourB(30);
    patient(30, 107, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
        patientOf(2, 12)(p, m);
        p.set(PAC.ESTADO, 2);
    });
    discharge(30, 107, rt::date(2024, 4, 2), 1);
    const auto& EGR = rec::Egresos();
    auto& f = file(EGR);
    f.rec().clear();
    f.rec().set(EGR.CODIGOMUTUAL, 30);
    f.rec().set(EGR.NROAFILIADO, rt::Decimal(107));
    f.rec().set(EGR.CODIGOCENTRO, kCentre);
    f.rec().set(EGR.TIPO, 2);  // re-admitted after it
    f.rec().set(EGR.FECHA, rt::date(2024, 4, 20));
    ASSERT_EQ(f.add(), 0);
    ASSERT_TRUE(run("FACTURATIPO4B", 30, period));
    EXPECT_TRUE(headers().empty());
    tick(30, 107, period);
    vars.opcionB = 2;
    ASSERT_TRUE(run("COMPLEMENTOTIPO4B", 30, period, 2));
    EXPECT_EQ(lines(122), (std::vector<Line>{{"GOMEZ, GABRIEL", 0, "Combinada", 12, "1000.00", "HD", 2}}));
}

// A discharged patient's and a complement's transport line declares the km whatever it
// bills (within the included km, or the coverage paying no transport); an active patient's
// original writes only a transport that bills.
TEST_F(Type4B, TheTransportLineOfADeclaredDistanceThatBillsNothing) {
    const struct {
        const char* name;
        int transport;  // the coverage's transport flag
        int km;
        bool discharged, complement;
        std::vector<Line> lines;
    } cases[] = {
        {"active, within", 1, 15, false, false, {{"GOMEZ, GABRIEL", 0, "Combinada", 12, "1000.00", "HD", 2}}},
        {"active, not paid", 0, 30, false, false, {{"GOMEZ, GABRIEL", 0, "Combinada", 12, "1000.00", "HD", 2}}},
        {"discharged, within", 1, 15, true, false,
         {{"GOMEZ, GABRIEL", 0, "Combinada", 12, "1000.00", "HD", 2}, {"GOMEZ, GABRIEL", 3, "15", 12, "0.00", "HD", 2}}},
        {"discharged, not paid", 0, 30, true, false,
         {{"GOMEZ, GABRIEL", 0, "Combinada", 12, "1000.00", "HD", 2}, {"GOMEZ, GABRIEL", 3, "30", 12, "0.00", "HD", 2}}},
        {"complement, within", 1, 15, false, true,
         {{"GOMEZ, GABRIEL", 0, "Combinada", 12, "1000.00", "HD", 2}, {"GOMEZ, GABRIEL", 3, "15", 12, "0.00", "HD", 2}}},
        {"complement, not paid", 0, 30, false, true,
         {{"GOMEZ, GABRIEL", 0, "Combinada", 12, "1000.00", "HD", 2}, {"GOMEZ, GABRIEL", 3, "30", 12, "0.00", "HD", 2}}},
    };
    int code = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++code;
        fourB(code, 0, c.transport);
        patient(code, 107, "GOMEZ, GABRIEL", [&](rt::Record& p, rt::Record& m) {
            patientOf(2, 12, c.km)(p, m);
            if (c.discharged) p.set(PAC.ESTADO, 2);
        });
        if (c.discharged) discharge(code, 107, rt::date(2024, 4, 2), 0);
        if (c.complement) {
            tick(code, 107, period);
            vars.opcionB = 1;
        }
        ASSERT_TRUE(run(c.complement ? "COMPLEMENTOTIPO4B" : "FACTURATIPO4B", code, period, c.complement ? 2 : 0));
        EXPECT_EQ(lastLines(), c.lines);
        numberInvoices();
    }
}

TEST_F(Type4B, AComplementThatBillsNoLineAddsNoInvoice) {
    fourB(30);
    // Transport only for a DPCA patient: counted, but nothing billed, so no invoice of 0.
    patient(30, 104, "DIAZ, DIEGO", patientOf(1, 1, 0, 0, flags({PAC3.TRATAMIENTOMENSUAL})));
    tick(30, 104, period);
    vars.opcionB = 3;
    ASSERT_TRUE(run("COMPLEMENTOTIPO4B", 30, period, 2));
    EXPECT_TRUE(headers().empty());
    EXPECT_EQ(texts(), std::vector<std::string>{"SIN AFILIADOS PARA FACTURAR"});
}

TEST_F(Type4B, StopsThatLeaveNothingBehind) {
    fourB(30);
    struct Case {
        Tweak patient;
        std::string message;
    } cases[] = {
        {patientOf(1, 2), "El tipo de Diálisis del Paciente: PACIENTE"},
        {[](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); },
         "Error al localizar Módulo especial de facturación del paciente: PACIENTE|Por favor ingréselo ... El presente "
         "proceso abortará"},
        {patientOf(2, 12, 0, 0, [](rt::Record& m) { m.set(PAC3.PEDIATRICO, rt::Decimal(1)); }),
         "Error al localizar Módulo del Paciente Pédiatrico - HD .... ABORTANDO"},
    };
    long affiliate = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        patient(30, ++affiliate, "PACIENTE", c.patient);
        const auto before = snapshot();
        EXPECT_FALSE(run("FACTURATIPO4B", 30, period));
        EXPECT_NE(texts().back().find(c.message), std::string::npos) << texts().back();
        EXPECT_EQ(snapshot(), before);
        auto& f = file(PAC);
        f.rec().clear();
        f.rec().set(PAC.CODIGOMUTUAL, 30);
        f.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(PAC.CODIGOCENTRO, kCentre);
        ASSERT_EQ(f.get(PAC.KeyMutualAfi), 0);
        ASSERT_EQ(f.erase(), 0);
    }
}

TEST_F(Type4B, AFailedWriteLeavesTheFolderAsItWas) {
    fourB(30);
    patient(30, 102, "BENITEZ, BRUNO", patientOf(2, 15, 40, 30));
    patient(30, 104, "DIAZ, DIEGO", patientOf(1, 1, 0, 0, flags({PAC3.TRATAMIENTOMENSUAL})));
    patient(30, 107, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
        patientOf(2, 12)(p, m);
        p.set(PAC.ESTADO, 2);
    });
    discharge(30, 107, rt::date(2024, 3, 20), 1);
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 2, "Error al intentar agregar registro de Sesiones extras...90"},
            {"FacCue", 3, "Error al intentar agregar registro Factura Cuerpo (Extras)...90"},
            {"FacCue", 4, "Error al intentar agregar registro de Sesiones extras...90"},
            {"FacCue", 5, "Error al agregar Registro TRATAMIENTO MENSUAL...90"},
            {"FacCue", 6, "Error al Agregar Registro en Factura Cuerpo (BAJA)...90"},
            {"Pacientes", 1, "Error al actualizar Pacientes...90"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR ...90"},
        },
        [&](const ForcedFailure&) { return run("FACTURATIPO4B", 30, period); });
}

}  // namespace
