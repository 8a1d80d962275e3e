// The generic type-2 run on a small centre of coverage 7323: a haemodialysis patient with
// his distance beyond the free kilometres, an acute patient, a patient in transit, and a
// discharged one. Figures worked out by hand from session 4000, acute 2000, km 10 beyond 5.
#include <gtest/gtest.h>

#include "factura/support/engine_folder.h"
#include "records/departamentos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using testing_support::Line;

// Each test runs on top of coverage 7323, billed as type 2 with a capita of 50000, and adds the
// coverages and patients it needs.
class FactTipo2 : public testing_support::EngineFolder {
protected:
    void SetUp() override {
        open.take(file(rec::Departamentos()));
        period = rt::date(2024, 5, 1);
        testing_support::BillingFolder::counter(7);
        // Session 4000, acute 2000, 10 per km and 5 free km are the values that every 7323 figure
        // below is traced from. FACTURATRASLADOS 1 lets the run add transport lines.
        coverage(7323, 50000, [](rt::Record& r) {
            const auto& MUT = rec::Mutuales();
            r.set(MUT.TIPOFACTURACION, 2);
            r.set(MUT.VALORSESIONH, 4000.0);
            r.set(MUT.VALORSESIONAGUDO, 2000.0);
            r.set(MUT.KMVALOR, rt::Decimal(10));
            r.set(MUT.KMSDISTANTES, rt::Decimal(5));
            r.set(MUT.FACTURATRASLADOS, rt::Decimal(1));
        });
        // Origin 1 is the ordinary run; the complement test switches it to 2.
        vars.origen = 1;
    }
};

TEST_F(FactTipo2, BillsSessionsTransportAcuteAndTransitPatients) {
    // Only the distance is changed here; the sessions stay at the default 12 seen in the expected
    // lines.
    patient(7323, 101, "ABAD ALICIA", [](rt::Record&, rt::Record& m) { m.set(rec::PacModul().DISTANCIA, rt::Decimal(25)); });
    // Patient type 3 marks an acute patient, who is billed on the acute value with his own 3
    // sessions.
    patient(7323, 102, "BRAVO BRUNO", [](rt::Record& p, rt::Record&) {
        p.set(rec::Pacientes().TIPOPACIENTE, 3);
        p.set(rec::Pacientes().SESIONES, 3);
    });
    // Patient type 2 marks a patient in transit, who is billed at the ordinary session value.
    patient(7323, 103, "CANO CELIA", [](rt::Record& p, rt::Record&) { p.set(rec::Pacientes().TIPOPACIENTE, 2); });
    // On failure, every message the run showed is printed.
    ASSERT_TRUE(run("EJECUTAFACT_TIPO2", 7323, period)) << ::testing::PrintToString(texts());
    const std::vector<Line> expected = {
        // 12 x 4000; the distance (25 - 5) x 2 x 12 sessions x 10 under the billed km.
        {"ABAD ALICIA", 0, "Sesión", 12, "48000.00", "", 2},
        {"ABAD ALICIA", 3, "25", 12, "4800.00", "", 2},
        // An acute haemodialysis patient: 3 x 2000.
        {"BRAVO BRUNO", 5, "", 3, "6000.00", "PA", 2},
        // In transit: 12 x 4000 under 270102.
        {"CANO CELIA", 33, "270102", 12, "48000.00", "Tránsito", 2},
    };
    EXPECT_EQ(lines(128), expected);
    ASSERT_EQ(headers().size(), 1u);
    // 48000 + 4800 + 6000 + 48000 = 106800.
    EXPECT_EQ(headers()[0].total, "106800.00");
    // The header counts three patients, not four lines: ABAD's two lines count once.
    EXPECT_EQ(headers()[0].text, "Periodo 05/2024 - 3 Afiliados");
    EXPECT_EQ(headers()[0].capita, "50000.00") << "the coverage's capita, not the last line's distance";
    expectText("types/type2/expected/original_7323.txt");
}

TEST_F(FactTipo2, ADistanceWithinTheFreeKilometresBillsNoTransport) {
    // 3 km is within the 5 free km, so beyond gives 0 and no transport line is written.
    patient(7323, 201, "DURAN DINO", [](rt::Record&, rt::Record& m) { m.set(rec::PacModul().DISTANCIA, rt::Decimal(3)); });
    ASSERT_TRUE(run("EJECUTAFACT_TIPO2", 7323, period)) << ::testing::PrintToString(texts());
    EXPECT_EQ(lines(128), (std::vector<Line>{{"DURAN DINO", 0, "Sesión", 12, "48000.00", "", 2}}));
}

TEST_F(FactTipo2, ADischargedAcutePatientGetsOneAcuteLine) {
    // No ordinary session value is set, because the discharged acute patient needs only the acute
    // one.
    coverage(7317, 0, [](rt::Record& r) {
        const auto& MUT = rec::Mutuales();
        r.set(MUT.TIPOFACTURACION, 2);
        r.set(MUT.VALORSESIONAGUDO, 2000.0);
        r.set(MUT.VALORTRASLADOSESION, 20.0);
    });
    patient(7317, 301, "ECHE EMA", [](rt::Record& p, rt::Record& m) {
        p.set(rec::Pacientes().ESTADO, 2);
        p.set(rec::Pacientes().TIPOPACIENTE, 3);
        p.set(rec::Pacientes().SESIONES, 3);
        m.set(rec::PacModul().PEDIATRICO, rt::Decimal(1));
    });
    // The patient is discharged on the 20th of the period's month with the mark set.
    discharge(7317, 301, rt::date(2024, 5, 20), 1);
    ASSERT_TRUE(run("EJECUTAFACT_TIPO2", 7317, period)) << ::testing::PrintToString(texts());
    // (2000 + 20 per cent) x 3 sessions, billed once.
    EXPECT_EQ(lines(128), (std::vector<Line>{{"ECHE EMA", 5, "AG", 3, "7200.00", "PED", 2}}));
}

TEST_F(FactTipo2, AFailedTransportWriteLeavesTheFolderAsItWas) {
    patient(7323, 401, "FARIAS FEDE", [](rt::Record&, rt::Record& m) { m.set(rec::PacModul().DISTANCIA, rt::Decimal(25)); });
    // At 25 km the patient writes a session line and then a transport line. The forced FacCue
    // failure lands on the transport line, as the Extras message shows.
    station.storage().failWrite("FacCue", 2, rt::AccessDenied);
    const auto before = snapshot();
    EXPECT_FALSE(run("EJECUTAFACT_TIPO2", 7323, period));
    // The snapshot matches, so the session line that was already written is taken back too.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(texts().back(), "Error al intentar agregar registro Factura Cuerpo (Extras)...5");
}

// A discharged patient's failed session line ends his lines: his transport is not tried.
TEST_F(FactTipo2, ADischargedPatientsFailedSessionLineSkipsHisExtras) {
    patient(7323, 402, "GARAY GINO", [](rt::Record& p, rt::Record& m) {
        p.set(rec::Pacientes().ESTADO, 2);
        m.set(rec::PacModul().DISTANCIA, rt::Decimal(25));
    });
    discharge(7323, 402, rt::date(2024, 5, 20), 1);
    // The session line and the next write would both fail.
    station.storage().failWrite("FacCue", 1, rt::AccessDenied);
    // Two failures are queued, yet only one message appears. So no further write for this patient
    // is attempted after the failed session line.
    station.storage().failWrite("FacCue", 1, rt::AccessDenied);
    const auto before = snapshot();
    EXPECT_FALSE(run("EJECUTAFACT_TIPO2", 7323, period));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(texts(), std::vector<std::string>{"Error al intentar actualizar Factura Cuerpo...5"});
}

TEST_F(FactTipo2, AnHivPositiveDpcaPatientOf7307GetsEachItemWithItsSurcharge) {
    // ADICIONALHIV 10 is the percentage that each DPCA item's HIV line adds.
    coverage(7307, 0, [](rt::Record& r) {
        const auto& MUT = rec::Mutuales();
        r.set(MUT.TIPOFACTURACION, 2);
        r.set(MUT.DPCATRATAMIENTO, 10000.0);
        r.set(MUT.COLOCACIONCATETER, 5000.0);
        r.set(MUT.ADICIONALHIV, 10.0);
    });
    patient(7307, 501, "GOMEZ GABY", [](rt::Record& p, rt::Record& m) {
        const auto& PAC3 = rec::PacModul();
        // TIPODIALISIS 1 with a single session makes a DPCA patient. PRESTACION1 and PRESTACION2
        // ask for the treatment and the catheter placement.
        p.set(rec::Pacientes().TIPODIALISIS, 1);
        p.set(rec::Pacientes().SESIONES, 1);
        p.set(rec::Pacientes().HIVPOSITIVO, 1);
        m.set(PAC3.CODIGOHABILITACION, "ORD-1");
        m.set(PAC3.PRESTACION1, 1);
        m.set(PAC3.PRESTACION2, 1);
    });
    ASSERT_TRUE(run("EJECUTAFACT_TIPO2", 7307, period)) << ::testing::PrintToString(texts());
    // The treatment 10000 and the placement 5000, each followed by its 10 per cent.
    EXPECT_EQ(lines(128), (std::vector<Line>{{"GOMEZ GABY", 0, "DPCA", 1, "10000.00", "", 1},
                                             {"GOMEZ GABY", 30, "276011", 1, "1000.00", "Ad.HIV+", 1},
                                             {"GOMEZ GABY", 0, "DPCA-CC", 1, "5000.00", "", 11},
                                             {"GOMEZ GABY", 30, "276011", 1, "500.00", "Ad.HIV+", 11}}));
    // 10000 + 1000 + 5000 + 500.
    EXPECT_EQ(headers().at(0).total, "16500.00");
}

TEST_F(FactTipo2, TheComplementBillsTheTickedPatientsUnderItsPresentation) {
    patient(7323, 601, "HERRERA HUGO");
    patient(7323, 602, "IBARRA SIN TILDE");
    // Only 601 is ticked, so 602 gets no line in the complement.
    tick(7323, 601, period);
    vars.origen = 2;
    // The fourth argument, 3, becomes the header's presentation, which is checked below.
    ASSERT_TRUE(run("EJECUTAFACT_TIPO2", 7323, period, 3)) << ::testing::PrintToString(texts());
    EXPECT_EQ(lines(128), (std::vector<Line>{{"HERRERA HUGO", 0, "Sesión", 12, "48000.00", "", 2}}));
    EXPECT_EQ(headers().at(0).presentation, 3);
}

TEST_F(FactTipo2, ADoubleLumenCatheterOf5006FollowsTheSessionLine) {
    coverage(5006, 0, [](rt::Record& r) {
        const auto& MUT = rec::Mutuales();
        r.set(MUT.TIPOFACTURACION, 2);
        r.set(MUT.VALORSESIONH, 4000.0);
        r.set(MUT.VALORCATETERDL, 9000.0);
    });
    // CATETERDL 1 adds one catheter line of 9000 after the session line; it is not multiplied by
    // the 12 sessions the line shows.
    patient(5006, 801, "KOCH KARL", [](rt::Record&, rt::Record& m) { m.set(rec::PacModul().CATETERDL, 1); });
    ASSERT_TRUE(run("EJECUTAFACT_TIPO2", 5006, period)) << ::testing::PrintToString(texts());
    // 12 x 4000 under the ordinary session's code; the catheter once.
    EXPECT_EQ(lines(128), (std::vector<Line>{{"KOCH KARL", 0, "275002", 12, "48000.00", "", 2},
                                             {"KOCH KARL", 17, "75060", 12, "9000.00", "Cat-DL", 2}}));
}

TEST_F(FactTipo2, AnAcuteInpatientOf7333IsBilledInHospitalAndCountedByHisAcuteLineOnceDischarged) {
    coverage(7333, 0, [](rt::Record& r) {
        const auto& MUT = rec::Mutuales();
        r.set(MUT.TIPOFACTURACION, 2);
        r.set(MUT.VALORSESIONH, 4000.0);
        r.set(MUT.VALORSESIONAGUDO, 2000.0);
    });
    // This returns a tweak that sets the patient type and session count, so each patient below
    // differs only in those two fields.
    const auto kind = [](int k, int sessions) {
        return [k, sessions](rt::Record& p, rt::Record&) {
            p.set(rec::Pacientes().TIPOPACIENTE, k);
            p.set(rec::Pacientes().SESIONES, sessions);
        };
    };
    // Type 4 is billed as in hospital and type 3 as acute.
    patient(7333, 901, "LEIVA LUIS", kind(4, 3));
    patient(7333, 902, "MOLINA MARA", kind(3, 2));
    patient(7333, 903, "NUNEZ NORA", [&](rt::Record& p, rt::Record& m) {
        kind(4, 5)(p, m);
        p.set(rec::Pacientes().ESTADO, 2);
        // Once discharged, this type-4 patient is billed on SESIONESAGUDAS 2 rather than his 5
        // sessions: 2 x 2000 = 4000.
        m.set(rec::PacModul().SESIONESAGUDAS, 2);
    });
    discharge(7333, 903, rt::date(2024, 5, 20), 1);
    ASSERT_TRUE(run("EJECUTAFACT_TIPO2", 7333, period)) << ::testing::PrintToString(texts());
    EXPECT_EQ(lines(128), (std::vector<Line>{
                              // In hospital: 3 x 2000 under its own line kind and code.
                              {"LEIVA LUIS", 55, "276004", 3, "6000.00", "PAI", 2},
                              // An acute patient keeps the coverage's acute code: 2 x 2000.
                              {"MOLINA MARA", 5, "276105", 2, "4000.00", "PA", 2},
                              // Discharged, the inpatient gets only his 2 acute sessions.
                              {"NUNEZ NORA", 5, "270107", 2, "4000.00", "Diálisis Agudas", 2},
                          }));
    // 6000 + 4000 + 4000 = 14000.
    EXPECT_EQ(headers().at(0).total, "14000.00");
    // Every patient billed a line is counted, the discharged inpatient too.
    EXPECT_EQ(headers().at(0).text, "Periodo 05/2024 - 3 Afiliados");
    // All three billed patients are recorded, the discharged one among them.
    EXPECT_EQ(recordedPatients(), (std::vector<long>{901, 902, 903}));
}

TEST_F(FactTipo2, ADpcaLineThatKeepsItsCodeCarriesTheLastItemsLabel) {
    coverage(7320, 0, [](rt::Record& r) {
        const auto& MUT = rec::Mutuales();
        r.set(MUT.TIPOFACTURACION, 2);
        // IMPORTE3 21 is the percentage added to the VAT-billed control: 1000 x 1.21 = 1210.
        r.set(MUT.IMPORTE3, 21.0);
        // The control line's base of 1000 is VALORAVT.
        r.set(MUT.VALORAVT, 1000.0);
        r.set(MUT.COLOCACIONCATETER, 5000.0);
        r.set(MUT.EXTRACCIONCATETER, 3000.0);
    });
    const auto dpca = [](rt::Record& p) {
        p.set(rec::Pacientes().TIPODIALISIS, 1);
        p.set(rec::Pacientes().SESIONES, 1);
    };
    patient(7320, 1001, "OLMOS OTTO", [&](rt::Record& p, rt::Record& m) {
        dpca(p);
        m.set(rec::PacModul().FACTURAIVA, 1);
        m.set(rec::PacModul().NOFACTURASESIONES, 1);
    });
    patient(7320, 1002, "PAZ PILAR", [&](rt::Record& p, rt::Record& m) {
        dpca(p);
        p.set(rec::Pacientes().ESTADO, 2);
        m.set(rec::PacModul().PRESTACION2, 1);
        // PRESTACION2 and PRESTACION3 ask for the placement at 5000 and the extraction at 3000.
        // They are written in that order, as kinds 11 and 12.
        m.set(rec::PacModul().PRESTACION3, 1);
    });
    discharge(7320, 1002, rt::date(2024, 5, 20), 1);
    ASSERT_TRUE(run("EJECUTAFACT_TIPO2", 7320, period)) << ::testing::PrintToString(texts());
    EXPECT_EQ(lines(128), (std::vector<Line>{
                              // With VAT the control is priced for any coverage and its line keeps
                              // the code: 1000 + 21 per cent.
                              {"OLMOS OTTO", 0, "DPCAM3+IVA", 1, "1210.00", "", 15},
                              // A discharged patient's item lines keep the code: the label of the
                              // extraction, priced last.
                              {"PAZ PILAR", 0, "DPCA-EC", 1, "5000.00", "", 11},
                              {"PAZ PILAR", 0, "DPCA-EC", 1, "3000.00", "", 12},
                          }));
}

// This adds a coverage 5320 patient at 3000 a session with two vouchers of 4 and 8 sessions. The
// run writes each voucher's billed amount back into his module record.
class Bonos : public FactTipo2 {
protected:
    void SetUp() override {
        FactTipo2::SetUp();
        coverage(5320, 0, [](rt::Record& r) {
            r.set(rec::Mutuales().TIPOFACTURACION, 2);
            r.set(rec::Mutuales().VALORSESIONH, 3000.0);
        });
        patient(5320, 701, "JUAREZ JUANA", [](rt::Record& p, rt::Record& m) {
            const auto& PAC3 = rec::PacModul();
            p.set(rec::Pacientes().DEPARTAMENTO, 3);
            m.set(PAC3.SESIONESPP, 1);
            m.set(PAC3.MPEFECTOR, 4455);
            m.set(PAC3.PROFESIONALEFECTOR, "DR. LUNA");
            m.set(PAC3.NROBONO1, "B-1");
            m.set(PAC3.SESIONESBONO1, 4);
            m.set(PAC3.FECHABONO1, rt::date(2024, 5, 2));
            m.set(PAC3.HORABONO1, 100);
            m.set(PAC3.NROBONO2, "B-2");
            m.set(PAC3.SESIONESBONO2, 8);
            m.set(PAC3.FECHABONO2, rt::date(2024, 5, 16));
            m.set(PAC3.HORABONO2, 100);
        });
    }
    // Reads the patient's module record by coverage, affiliate and centre, and returns the given
    // amount field as stored after the run.
    rt::Decimal bono(rt::Fld amount) {
        const auto& PAC3 = rec::PacModul();
        auto& m = file(PAC3);
        m.rec().clear();
        m.rec().set(PAC3.CODIGOMUTUAL, 5320);
        m.rec().set(PAC3.NROAFILIADO, rt::Decimal(701));
        m.rec().set(PAC3.CODIGOCENTRO, testing_support::kCentre);
        EXPECT_EQ(m.get(PAC3.KeyMutualAfiCentro), 0);
        return m.rec().getDecimal(amount);
    }
};

TEST_F(Bonos, EachVoucherKeepsItsBilledAmountInTheModule) {
    ASSERT_TRUE(run("EJECUTAFACT_TIPO2", 5320, period)) << ::testing::PrintToString(texts());
    // 4 and 8 sessions x 3000; the session line 12 x 3000.
    EXPECT_EQ(bono(rec::PacModul().IMPORTEBONO1), 12000);
    EXPECT_EQ(bono(rec::PacModul().IMPORTEBONO2), 24000);
    EXPECT_EQ(lines(128), (std::vector<Line>{{"JUAREZ JUANA", 0, "270103", 12, "36000.00", "", 2}}));
}

TEST_F(Bonos, AFailedLineTakesTheVoucherAmountsBack) {
    station.storage().failWrite("FacCue", 1, rt::AccessDenied);
    const auto before = snapshot();
    EXPECT_FALSE(run("EJECUTAFACT_TIPO2", 5320, period));
    EXPECT_EQ(snapshot(), before);
    // Failing the line write makes the run roll back, so the voucher amount read back is 0, as it
    // was before the run.
    EXPECT_EQ(bono(rec::PacModul().IMPORTEBONO1), 0);
}

}  // namespace
