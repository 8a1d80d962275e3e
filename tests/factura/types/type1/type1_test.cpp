// Billing type 1, a capita per patient: the original over the coverage's patients and the
// complement over the ticked ones, whole and half modules, discharges, the patient checks
// of the coverages that run them, and failed writes that leave the folder as it was.
#include <gtest/gtest.h>

#include "factura/support/engine_folder.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();

class Type1 : public EngineFolder {
public:
    Type1() : EngineFolder(1) {}

    void SetUp() override {
        period = rt::date(2024, 3, 1);
        // Coverage 43 bills without the patient checks, so the month needs no laboratory.
        coverage(43, 5000);
    }

    void gone(long affiliate, const char* name, long date, int mark) {
        patient(43, affiliate, name, [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
        discharge(43, affiliate, date, mark);
    }

    void readmitted(long affiliate, long date) {
        const auto& EGR = rec::Egresos();
        auto& f = file(EGR);
        f.rec().clear();
        f.rec().set(EGR.CODIGOMUTUAL, 43);
        f.rec().set(EGR.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(EGR.CODIGOCENTRO, kCentre);
        f.rec().set(EGR.TIPO, 2);
        f.rec().set(EGR.FECHA, date);
        ASSERT_EQ(f.add(), 0);
    }

    long billingMark(long affiliate) {
        rt::FileCursor c(rt::fileOf(PAC));
        c.rec().set(PAC.CODIGOMUTUAL, 43);
        c.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
        c.rec().set(PAC.CODIGOCENTRO, kCentre);
        EXPECT_EQ(c.get(PAC.KeyMutualAfi), 0);
        return long(c.rec().getLong(PAC.FACTURAR));
    }

    // Every way into and out of the month's invoice.
    void month() {
        patient(43, 101, "ALVAREZ, ANA");
        patient(43, 102, "BENITEZ, BRUNO", [](rt::Record&, rt::Record& m) { m.set(PAC3.MEDIOMODULO, 1); });
        patient(43, 103, "CASTRO, CARLA", [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); });
        gone(104, "DIAZ, DIEGO", rt::date(2024, 4, 5), 0);    // left after the month
        gone(105, "ESPINOSA, EVA", rt::date(2024, 3, 10), 0);  // left in it, its month not billed
        gone(106, "FUNES, FABIO", rt::date(2024, 3, 10), 1);   // left in it, billed
        gone(107, "GOMEZ, GABRIEL", rt::date(2024, 2, 20), 1); // left before it
        gone(108, "HERRERA, HUGO", rt::date(2024, 4, 5), 1);   // came back after leaving
        readmitted(108, rt::date(2024, 4, 20));
        patient(43, 109, "IBANEZ, IRMA", [](rt::Record& p, rt::Record&) { p.set(PAC.FACTURAR, 0); });
        patient(43, 110, "JUAREZ, JULIO", [](rt::Record& p, rt::Record&) { p.set(PAC.CODIGOCENTRO, 7); });
        patient(43, 111, "KRAUSE, KARINA", [](rt::Record& p, rt::Record&) { p.set(PAC.DATOOBLIGATORIO, ""); });
    }
};

TEST_F(Type1, BillsTheMonthsCapitasUnderOneHeader) {
    month();
    ASSERT_TRUE(run("FACTURATIPO1", 43, rt::date(2024, 3, 20)));
    // Whole capitas of 5000.00, half of it for the half module: 4 x 5000 + 2500 = 22500.
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 0, "Módulo", 12, "5000.00", "", 2},
                              {"BENITEZ, BRUNO", 0, "1/2 Mod.", 12, "2500.00", "", 2},
                              {"CASTRO, CARLA", 0, "Módulo", 12, "5000.00", "", 2},
                              {"DIAZ, DIEGO", 0, "Módulo", 12, "5000.00", "", 2},
                              {"FUNES, FABIO", 0, "Módulo", 12, "5000.00", "", 2},
                          }));
    EXPECT_EQ(headers(), (std::vector<Header>{{121, 1, 1, "22500.00", "5.00", "Periodo 03/2024 - 5 Afiliados", "5000.00"}}));
    expectText("types/type1/expected/month.txt");
    // The discharged patients billed for the last time leave the billing.
    EXPECT_EQ(billingMark(104), 0);
    EXPECT_EQ(billingMark(106), 0);
    EXPECT_EQ(billingMark(105), 1);
    EXPECT_EQ(billingMark(101), 1);
}

TEST_F(Type1, OnePatientIsOneAfiliado) {
    patient(43, 101, "ALVAREZ, ANA");
    ASSERT_TRUE(run("FACTURATIPO1", 43, period));
    EXPECT_EQ(headers().at(0).text, "Periodo 03/2024 - 1 Afiliado");
}

TEST_F(Type1, NobodyToBillUsesUpTheNumberAndAddsNoHeader) {
    patient(43, 109, "IBANEZ, IRMA", [](rt::Record& p, rt::Record&) { p.set(PAC.FACTURAR, 0); });
    ASSERT_TRUE(run("FACTURATIPO1", 43, period));
    EXPECT_TRUE(headers().empty());
    EXPECT_EQ(texts(), std::vector<std::string>{"SIN AFILIADOS PARA FACTURAR"});
    EXPECT_EQ(counter(), 1);
    patient(43, 101, "ALVAREZ, ANA");
    ASSERT_TRUE(run("FACTURATIPO1", 43, period));
    EXPECT_EQ(headers().at(0).code, 122);  // the skipped number stays used
}

TEST_F(Type1, OtherCoveragesCheckThePatientFirst) {
    coverage(60, 5000);
    patient(60, 201, "LOPEZ, LUIS");  // no locality: the check stops the run
    EXPECT_FALSE(run("FACTURATIPO1", 60, period));
    EXPECT_NE(texts().back().find("Carece de Localidad"), std::string::npos) << texts().back();
    EXPECT_TRUE(headers().empty());
    EXPECT_EQ(counter(), 0);
}

TEST_F(Type1, TheComplementBillsTheTickedPatients) {
    patient(43, 101, "ALVAREZ, ANA");
    gone(104, "DIAZ, DIEGO", rt::date(2024, 4, 5), 0);
    gone(108, "HERRERA, HUGO", rt::date(2024, 4, 5), 1);  // re-admitted: the complement bills him still
    readmitted(108, rt::date(2024, 4, 20));
    patient(43, 112, "LUNA, LIA");  // not ticked
    for (long a : {101, 104, 108}) tick(43, a, period);
    // The original billed ALVAREZ 10 sessions; the complement repeats them.
    vars.mismasSesionesOriginal = 1;
    ASSERT_EQ(header(900, kCentre, 43, 0), 0);
    {
        const auto& FAC1 = rec::FacCue();
        auto& l = file(FAC1);
        l.rec().clear();
        l.rec().set(FAC1.CODIGO, 900);
        l.rec().set(FAC1.CENTRO, kCentre);
        l.rec().set(FAC1.CODIGOMUTUAL, 43);
        l.rec().set(FAC1.CODIGOAFILIADO, rt::Decimal(101));
        l.rec().set(FAC1.PERIODO, period);
        l.rec().set(FAC1.PRESENTACION, 1);
        l.rec().set(FAC1.SESIONES, 10);
        ASSERT_EQ(l.add(), 0);
    }
    numberInvoices();
    ASSERT_TRUE(run("COMPLEMENTOTIPO1", 43, period, 2));
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 0, "Módulo", 10, "5000.00", "", 2},
                              {"DIAZ, DIEGO", 0, "Módulo", 12, "5000.00", "", 2},
                              {"HERRERA, HUGO", 0, "Módulo", 12, "5000.00", "", 2},
                          }));
    const auto h = headers();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1], (Header{121, 1, 2, "15000.00", "3.00", "Periodo 03/2024 - 3 Afiliados", "5000.00"}));
    EXPECT_EQ(billingMark(104), 0);
}

TEST_F(Type1, ADpcaPatientDeclaringTwoSessionsStopsTheComplement) {
    patient(43, 101, "ALVAREZ, ANA");
    patient(43, 102, "BENITEZ, BRUNO", [](rt::Record& p, rt::Record&) {
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 2);
    });
    tick(43, 101, period);
    tick(43, 102, period);
    const auto before = snapshot();
    EXPECT_FALSE(run("COMPLEMENTOTIPO1", 43, period, 2));
    EXPECT_EQ(texts().back(),
              "El tipo de Diálisis del Paciente: BENITEZ, BRUNO es DPCA|La cantidad de sesiones declaradas es de: 2"
              "|Solo se autoriza a declarar 1 (una) sesión...muchas gracias|El proceso abortará...");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Type1, AFailedWriteLeavesTheFolderAsItWas) {
    month();
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 4, "Error al Agregar Registro en Factura Cuerpo...90"},
            {"Pacientes", 1, "Error al actualizar Pacientes...90"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR ...90"},
        },
        [&](const ForcedFailure&) { return run("FACTURATIPO1", 43, period); });
    EXPECT_EQ(billingMark(104), 1);  // the discharged patient's mark came back with the rollback
}

}  // namespace
