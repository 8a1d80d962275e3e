// The type-7 complement: only the ticked patients of the run's coverage and centre, the
// complement's own order checks and module table, and transport lines when the billing
// option is modules and transport. Figures from the folder's round amounts.
#include <gtest/gtest.h>

#include "factura/run/run_frame.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/messages/buttons.h"
#include "type7_folder.h"

namespace {

using type7_testing::Line7;

class CompTipo7 : public type7_testing::Type7Folder {
protected:
    void SetUp() override {
        testing_support::BillingFolder::counter(7);
        coverage7(27);
        coverage7(2728);
        vars.opcionFacturar = 1;
    }
};

TEST_F(CompTipo7, BillsTheTickedPatientsOfTheCoverageAndCentre) {
    patient7(27, 701, "ACOSTA ABEL", {{7001, {"AGUDOAMBULATORIO"}, {2, 4, 6, 8, 10, 12}}},
             [](rt::Record& p, rt::Record&) { p.set(rec::Pacientes().SESIONES, 8); });
    patient7(27, 702, "BENITEZ BIANCA", {{7002, {"MODULOCOMUN"}}});
    patient7(27, 703, "CASTRO NO TILDADO", {{7003, {"MODULOCOMUN"}}});
    patient7(2728, 704, "DOMINGUEZ OTRA COBERTURA", {{7004, {"MODULOCOMUN"}}});
    tick(27, 701, period);
    tick(27, 702, period);
    tick(2728, 704, period);
    tick(27, 702, period, 99);  // another centre's tick
    station.messages().answer(rt::ButtonYes);  // ACOSTA has only an acute ambulatory order: agreed
    ASSERT_TRUE(run("COMP_TIPO7", 27, period, 2)) << ::testing::PrintToString(texts());
    const std::vector<Line7> expected = {
        // The order's 6 acute dates x 1600; his only order keeps the transport out.
        {"ACOSTA ABEL", 0, "Módulo/Tra", 6, "9600.00", "PA", "7001", "0.00"},
        {"BENITEZ BIANCA", 0, "Módulo/Tra", 12, "30000.00", "PC", "7002", "0.00"},
        {"BENITEZ BIANCA", 3, "10", 12, "0.00", "PC", "7002", "0.00"},
    };
    EXPECT_EQ(lines7(), expected);
    // Each patient's one-second notice just before his module line is added.
    EXPECT_EQ(windows.notices, (std::vector<std::pair<std::string, long long>>{
                                   {"Facturando Paciente: 701 - ACOSTA ABEL - MÓDULO - ", 0},
                                   {"Facturando Paciente: 702 - BENITEZ BIANCA - MÓDULO - ", 1},
                               }));
    ASSERT_EQ(headers().size(), 1u);
    EXPECT_EQ(headers()[0].presentation, 2);
    EXPECT_EQ(headers()[0].total, "39600.00");
    EXPECT_EQ(vars.codigoFacturaTipo7, 128);
    expectText("types/type7/expected/complement_ticked.txt");
    EXPECT_EQ(texts().at(0).rfind("NO SE HA DETECTADO OP ALGUNA SOBRE LA PRACTICA DE DIÁLISIS COMO CRÓNICO AMBULATORIO "
                                  "DEL PACIENTE: ACOSTA ABEL ... SOLO SE HA DETECTADO UNA OP COMO AGUDO AMBULATORIO",
                                  0),
              0u);
}

TEST_F(CompTipo7, ModulesOnlyWhenTheOptionSaysSo) {
    vars.opcionFacturar = 2;
    patient7(27, 801, "ESPINOSA EVA", {{8001, {"MODULOCOMUN"}}});
    tick(27, 801, period);
    ASSERT_TRUE(run("EJECUTACOMP_TIPO7", 27, period, 2)) << ::testing::PrintToString(texts());
    EXPECT_EQ(lines7(), (std::vector<Line7>{{"ESPINOSA EVA", 0, "Módulo/Tra", 12, "30000.00", "PC", "8001", "0.00"}}));
}

TEST_F(CompTipo7, ATickedDischargedPatientIsBilledToHisLastDialysisAndNoMore) {
    patient7(27, 901, "FUNES FLOR", {{9001, {"MODULOCOMUN"}}},
             [](rt::Record& p, rt::Record&) { p.set(rec::Pacientes().ESTADO, 2); });
    dischargeWithLastDialysis(27, 901, rt::date(2024, 5, 20), rt::date(2024, 5, 15));
    tick(27, 901, period);
    station.messages().answer(rt::ButtonYes);  // the last dialysis date is right
    ASSERT_TRUE(run("COMP_TIPO7", 27, period, 2)) << ::testing::PrintToString(texts());
    // 30000 x 15 / 31; the kind rules leave the 12 sessions.
    EXPECT_EQ(lines7(), (std::vector<Line7>{{"FUNES FLOR", 0, "Módulo/Tra", 12, "14516.13", "PC", "9001", "0.00"},
                                            {"FUNES FLOR", 3, "10", 12, "0.00", "PC", "9001", "0.00"}}));
    const auto& PAC = rec::Pacientes();
    auto& p = file(PAC);
    p.rec().clear();
    p.rec().set(PAC.CODIGOMUTUAL, 27);
    p.rec().set(PAC.NROAFILIADO, rt::Decimal(901));
    p.rec().set(PAC.CODIGOCENTRO, testing_support::kCentre);
    ASSERT_EQ(p.get(PAC.KeyMutualAfi), 0);
    EXPECT_EQ(p.rec().getLong(PAC.AUTORIZADOFACTURAR), 0);
}

TEST_F(CompTipo7, AFailedWriteLeavesTheFolderAsItWas) {
    patient7(27, 1001, "GARCIA GALO", {{1101, {"MODULOCOMUN"}}});
    tick(27, 1001, period);
    struct Failure {
        const char* file;
        int nth;
        std::vector<std::string> messages;  // after the run's own
    };
    const Failure failures[] = {
        // The module line: nothing was written, so no invoice either, and the run says it stopped.
        {"FacCue", 1, {"Error al intentar actualizar Factura Cuerpo...90", factura::kRunStoppedUnbilled}},
        {"FacCue", 2, {"Error al intentar agregar registro Factura Cuerpo (Extras)...90"}},
        {"FactCab", 1, {"Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR90"}},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(std::string(f.file) + " " + std::to_string(f.nth));
        const auto before = snapshot();
        const std::size_t shown = texts().size();
        station.storage().failWrite(f.file, f.nth, 90);
        EXPECT_FALSE(run("COMP_TIPO7", 27, period, 2));
        station.storage().clearFaults();
        EXPECT_EQ(snapshot(), before);
        const std::vector<std::string> all = texts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(shown), all.end()), f.messages);
    }
}

}  // namespace
