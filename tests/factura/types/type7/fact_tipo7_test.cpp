// The type-7 original run on small centres, every figure worked out by hand from the
// coverage's round amounts (capita 30000, vulnerable HD module 36000, chronic-inpatient
// date 1500, km 20) for May 2024, 31 days.
#include <gtest/gtest.h>

#include "records/egresos.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/pract_indicadas_op.h"
#include "records/provlab.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "type7_folder.h"

namespace {

using type7_testing::Line7;
using type7_testing::OrderRow;

// Each test starts with coverages 27 and 2728, bills through run7 with the coverage code and reads
// the invoice's lines through lines7.
class FactTipo7 : public type7_testing::Type7Folder {
protected:
    void SetUp() override {
        testing_support::BillingFolder::counter(7);
        // Patients of coverage 27 bill with the PC or PV kind, while those of 2728 bill with an
        // empty kind and are paid their transport.
        coverage7(27);
        coverage7(2728);
    }
};

TEST_F(FactTipo7, BillsEachPatientsModuleFromHisOrdersAndDeclaresHisTransport) {
    patient7(27, 101, "ARCE ANA", {{5001, {"MODULOCOMUN"}}});
    // Two orders: the vulnerable module and a chronic-inpatient order dated 5, 6 and 7 May. The
    // second order makes the run ask about BAEZ's kind.
    patient7(27, 102, "BAEZ BETO", {{6001, {"MODULOVULNERABLE"}}, {6002, {"CRONICOINTERNADO"}, {5, 6, 7}}},
             [](rt::Record& p, rt::Record& m) {
                 p.set(rec::Pacientes().SESIONES, 10);
                 // His 8 km appear as the third field of his transport line.
                 m.set(rec::PacModul().DISTANCIA, rt::Decimal(8));
                 m.set(rec::PacModul().TIPOALTA, 2);
             });
    // Centre 99 is not the folder's centre, so OTRO CENTRO is neither billed nor counted among the
    // Afiliados.
    patient7(27, 103, "OTRO CENTRO", {{7001, {"MODULOCOMUN"}}},
             [](rt::Record& p, rt::Record&) { p.set(rec::Pacientes().CODIGOCENTRO, 99); });
    // Ignore picks COMÚN for BAEZ, yet his line still carries the vulnerable module's PV kind.
    station.messages().answer(rt::ButtonIgnore);  // BAEZ's chronic-inpatient order: COMÚN
    ASSERT_TRUE(run7("FACT_TIPO7", 27)) << ::testing::PrintToString(texts());
    const std::vector<Line7> expected = {
        // One common module order: the capita, the 12 declared sessions; the transport
        // declared without amount with the 10 km.
        {"ARCE ANA", 0, "Módulo/Tra", 12, "30000.00", "PC", "5001", "0.00"},
        {"ARCE ANA", 3, "10", 12, "0.00", "PC", "5001", "0.00"},
        // The vulnerable module is kept over the answer: 36000 plus 3 chronic-inpatient
        // dates x 1500; 10 declared sessions + 3 dates. Several orders: mark 1.
        {"BAEZ BETO", 0, "Módulo/Tra", 13, "40500.00", "PV", "6001/6002", "1.00"},
        {"BAEZ BETO", 3, "8", 10, "0.00", "PV", "6001/6002", "1.00"},
    };
    EXPECT_EQ(lines7(), expected);
    // 30000 for ARCE plus 40500 for BAEZ; the transport lines add nothing here.
    EXPECT_EQ(headers().at(0).total, "70500.00");
    EXPECT_EQ(headers().at(0).text, "Periodo 05/2024 - 2 Afiliados");
    EXPECT_EQ(headers().at(0).capita, "30000.00");
    EXPECT_EQ(vars.codigoFacturaTipo7, 128);
    // Both invoice numbers the run leaves behind must name the same invoice.
    EXPECT_EQ(vars.codigoFactura, 128) << "the exchange file's invoice";
    EXPECT_EQ(vars.totalPacientesFacturados, 2);
    EXPECT_EQ(texts().at(0), "Especifique si el paciente: BAEZ BETO es:");
    expectText("types/type7/expected/original_pami.txt");
}

TEST_F(FactTipo7, APncPatientBillsTheModuleAndTheDistanceOf13SessionsAtMost) {
    // 15 declared sessions is more than the 13 the transport is paid for, so the run asks for
    // confirmation.
    patient7(2728, 201, "CRUZ CARLA", {{8001, {"MODULOCOMUN"}}},
             [](rt::Record& p, rt::Record&) { p.set(rec::Pacientes().SESIONES, 15); });
    station.messages().answer(rt::ButtonYes);  // 15 sessions: agreed
    // As the billing window's dispatch reaches it.
    ASSERT_TRUE(run7("EJECUTAFACT_TIPO7", 2728)) << ::testing::PrintToString(texts());
    const std::vector<Line7> expected = {
        {"CRUZ CARLA", 0, "Módulo/Tra", 15, "30000.00", "", "8001", "0.00"},
        // 10 km x 2 x 13 sessions x 20
        {"CRUZ CARLA", 3, "10", 15, "5200.00", "", "8001", "0.00"},
    };
    EXPECT_EQ(lines7(), expected);
    // The 30000 module plus the 5200 transport.
    EXPECT_EQ(headers().at(0).total, "35200.00");
    expectText("types/type7/expected/original_pnc.txt");
    EXPECT_EQ(texts().at(0), "La cantidad de sesiones facturadas sobre el Paciente:CRUZ CARLA|ascienden a: 15||ESTÁ UD. "
                             "DE ACUERDO ?");
}

TEST_F(FactTipo7, ADischargedPatientIsBilledToHisLastDialysis) {
    patient7(27, 301, "DIAZ DORA", {{9001, {"MODULOCOMUN"}}},
             [](rt::Record& p, rt::Record&) { p.set(rec::Pacientes().ESTADO, 2); });
    // He was discharged on 20 May but last dialysed on 15 May, so the module is prorated to 15 of
    // May's 31 days: 30000 x 15 / 31 = 14516.129..., shown as 14516.13.
    dischargeWithLastDialysis(27, 301, rt::date(2024, 5, 20), rt::date(2024, 5, 15));
    station.messages().answer(rt::ButtonYes);  // the last dialysis date is right
    ASSERT_TRUE(run7("FACT_TIPO7", 27)) << ::testing::PrintToString(texts());
    const std::vector<Line7> expected = {
        // 30000 x 15 / 31, rounded to the cent
        {"DIAZ DORA", 0, "Módulo/Tra", 12, "14516.13", "PC", "9001", "0.00"},
        {"DIAZ DORA", 3, "10", 12, "0.00", "PC", "9001", "0.00"},
    };
    EXPECT_EQ(lines7(), expected);
    EXPECT_EQ(texts().at(0), "La fecha de la ULTIMA DIÁLISIS COMO AMBULATORIO del paciente |de baja: DIAZ DORA es: "
                             "15/05/2024||ESTÁ UD. DE ACUERDO?");
    expectText("types/type7/expected/original_discharged.txt");
}

TEST_F(FactTipo7, NothingOfOnePatientReachesTheNext) {
    // The first patient's several orders set the arrangement mark and his transport type;
    // the second has one order and no transport type of his own.
    patient7(27, 401, "ELIAS EVA", {{1, {"MODULOCOMUN"}}, {2, {"MODULOCOMUN"}}});
    // A DPCA patient with one session and no distance. He must get no transport line, and ELIAS's
    // mark and transport type must not reach his line.
    patient7(27, 402, "FARIAS FEDE", {{3, {"MODULODPCA"}}}, [](rt::Record& p, rt::Record& m) {
        p.set(rec::Pacientes().TIPODIALISIS, 1);
        p.set(rec::Pacientes().SESIONES, 1);
        m.set(rec::PacModul().DISTANCIA, rt::Decimal(0));
    });
    ASSERT_TRUE(run7("FACT_TIPO7", 27)) << ::testing::PrintToString(texts());
    const std::vector<Line7> lines = lines7();
    // ELIAS gives a module line and a transport line; FARIAS gives only a module line.
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].mark, "1.00");
    // The DPCA module, 27000; one order: mark 0, no transport line without distance.
    EXPECT_EQ(lines[2], (Line7{"FARIAS FEDE", 0, "Módulo/Tra", 1, "27000.00", "PC", "3", "0.00"}));
}

// An ambulance in the period: from the 2nd to the 20th of May, with `common` other trips.
type7_testing::Tweak ambulance(int byAmbulance, int common) {
    // Sets the ambulance flag and the window of 2 to 20 May on the module. byAmbulance becomes the
    // quantity of the code-11 line and common the quantity of the code-3 line.
    return [=](rt::Record&, rt::Record& m) {
        const auto& PAC3 = rec::PacModul();
        m.set(PAC3.COVID19, 1);
        m.set(PAC3.ALTADESDE, rt::Decimal(rt::date(2024, 5, 2)));
        m.set(PAC3.ALTAHASTA, rt::Decimal(rt::date(2024, 5, 20)));
        m.set(PAC3.SESIONESC19, rt::Decimal(byAmbulance));
        m.set(PAC3.TRASLADOSC19, rt::Decimal(common));
    };
}

TEST_F(FactTipo7, AnAmbulanceInThePeriodAddsItsLineBesideTheCommonTrips) {
    patient7(27, 1101, "IRIGOYEN IVAN", {{1, {"MODULOCOMUN"}}}, ambulance(5, 8));
    // With no common trips, JUAREZ gets no code-3 line, only the ambulance line, and the run asks
    // whether he travelled only by ambulance.
    patient7(27, 1102, "JUAREZ JUAN", {{2, {"MODULOCOMUN"}}}, ambulance(4, 0));
    station.messages().answer(rt::ButtonYes);  // JUAREZ only travelled by ambulance: agreed
    ASSERT_TRUE(run7("FACT_TIPO7", 27)) << ::testing::PrintToString(texts());
    const std::vector<Line7> expected = {
        // 5 + 8 trips make 13: nothing asked.
        {"IRIGOYEN IVAN", 0, "Módulo/Tra", 12, "30000.00", "PC", "1", "0.00"},
        {"IRIGOYEN IVAN", 3, "10", 8, "0.00", "PC", "1", "0.00"},
        {"IRIGOYEN IVAN", 11, "10", 5, "0.00", "PC", "1", "0.00"},
        {"JUAREZ JUAN", 0, "Módulo/Tra", 12, "30000.00", "PC", "2", "0.00"},
        {"JUAREZ JUAN", 11, "10", 4, "0.00", "PC", "2", "0.00"},
    };
    EXPECT_EQ(lines7(), expected);
    EXPECT_EQ(texts().at(0).rfind("Ha especificado que el Paciente:JUAREZ JUAN|SOLO se TRASLADÓ EN AMBULACIA", 0), 0u);
}

TEST_F(FactTipo7, AnAmbulanceSumOver13IsAskedAndNoStopsTheRun) {
    // 5 + 9 = 14 trips exceed 13, so the run asks; answering No stops it before anything is kept.
    patient7(27, 1201, "KRAUSE KAI", {{1, {"MODULOCOMUN"}}}, ambulance(5, 9));
    station.messages().answer(rt::ButtonNo);
    const auto before = snapshot();
    EXPECT_FALSE(run7("FACT_TIPO7", 27));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(texts().at(0).rfind("La suma de las Sesiones especificadas sobre los traslados", 0), 0u);
}

// One failed check: the orders and tweak that make GIL GINA fail it, and the message expected
// first.
struct Stop {
    const char* name;
    std::vector<OrderRow> orders;
    std::function<void(rt::Record&, rt::Record&)> tweak;
    std::string message;  // the start of the first message
    // When false, message only has to be the beginning of the first shown text.
    bool whole = false;   // the message is the whole text
    // Runs after patient7, for changes a tweak cannot make; the incentive case empties ProvLab, so
    // no report is found.
    std::function<void()> then = {};  // after the patient was made
};

TEST_F(FactTipo7, EachFailedCheckStopsTheRunAndLeavesTheFolderAsItWas) {
    // Day 40 of the second order, counted from 1 May, falls on 9 June (40 - 31 = 9), outside the
    // May period.
    const Stop stops[] = {
        {"a date outside the month", {{1, {"MODULOCOMUN"}}, {2, {"AGUDOINTERNADO"}, {3, 40}}}, {},
         "La Segunda fecha Ingresada: 09/06/2024 sobre la OP del Paciente: GIL GINA"},
        {"an order without number", {{0, {"MODULOCOMUN"}}}, {},
         "El paciente: GIL GINA|NO SE INCLUIRÁ EN LA FACTURACIÓN, posee problemas en la configuración de la OP.. "
         "|Dirijase a:  Pacientes/Altas,Bajas y Modificaciones/Configuración OP del Paciente, muchas gracias .. "
         "ABORTANDO ",
         true},
        {"no billing module", {{1, {"MODULOCOMUN"}}},
         [](rt::Record&, rt::Record& m) { m.set(rec::PacModul().CODIGOMUTUAL, 0); },
         "NO SE HA LOCALIZADO EL MÓDULO ESPECIAL DE FACTURACIÓN|DEL PACIENTE: GIL GINA|POR FAVOR INCORPORELO..|EL "
         "PROCESO ABORTARÁ",
         true},
        {"a haemodialysis patient without transport kind", {{1, {"MODULOCOMUN"}}},
         [](rt::Record& p, rt::Record& m) {
             // A patient of dialysis kind 2 needs a transport kind, and TIPOALTA 0 leaves it
             // unset.
             p.set(rec::Pacientes().TIPODIALISIS, 2);
             m.set(rec::PacModul().TIPOALTA, 0);
         },
         "NO HA ESPECIFICADO EL TIPO DE TRASLADO,|Por favor, dirijase AL MÓDULO ESPECIAL DE FACTURACIÓN |DEL PACIENTE: "
         "GIL GINA|y actualice dicho dato, MUCHAS GRACIAS",
         true},
        {"no incentive report", {{1, {"MODULOCOMUN"}}}, {},
         "Error al localizar informe INCENTIVOS correspondiente al presente periodo del Paciente: GIL GINA por favor "
         "regístrelos, muchas gracias ... ABORTANDO",
         true, [this] { ASSERT_EQ(file(rec::ProvLab()).empty(), 0); }},
        {"an interruption without date", {{1, {"MODULOCOMUN"}}},
         [](rt::Record&, rt::Record& m) { m.set(rec::PacModul().CAMBIOSET, 1); },
         "Ha indicado que el paciente: GIL GINA interrumpió el tratamiento"},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.name);
        // Every case reuses patient 501, so the four files are emptied first, and each must report
        // 0.
        for (const rt::FileDef* def : {static_cast<const rt::FileDef*>(&rec::Pacientes()),
                                       static_cast<const rt::FileDef*>(&rec::PacModul()),
                                       static_cast<const rt::FileDef*>(&rec::PractIndicadasOP()),
                                       static_cast<const rt::FileDef*>(&rec::ProvLab())})
            ASSERT_EQ(file(*def).empty(), 0);
        patient7(27, 501, "GIL GINA", s.orders, s.tweak);
        if (s.then) s.then();
        const auto before = snapshot();
        // Counts the messages shown so far, so that the check reads the first message this run
        // adds.
        const std::size_t shown = station.messages().shown().size();
        EXPECT_FALSE(run7("FACT_TIPO7", 27));
        EXPECT_EQ(snapshot(), before);
        ASSERT_GT(station.messages().shown().size(), shown);
        const std::string& text = station.messages().shown()[shown].text;
        // rfind(s.message, 0) == 0 holds only when text begins with the message.
        if (s.whole)
            EXPECT_EQ(text, s.message);
        else
            EXPECT_EQ(text.rfind(s.message, 0), 0u) << text;
    }
}

TEST_F(FactTipo7, AFailedLineWriteLeavesTheFolderAsItWas) {
    patient7(27, 601, "HUERTA HUGO", {{1, {"MODULOCOMUN"}}});
    // The second FacCue write, the Extras line, is denied. The folder must still match the
    // snapshot, so the module line written before it is not kept either.
    station.storage().failWrite("FacCue", 2, rt::AccessDenied);
    const auto before = snapshot();
    EXPECT_FALSE(run7("FACT_TIPO7", 27));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(texts().back().rfind("Error al intentar agregar registro Factura Cuerpo (Extras)...", 0), 0u)
        << texts().back();
}

TEST_F(FactTipo7, AFailedHeaderWriteNamesItsFileAfterTheErrorNumber) {
    patient7(27, 602, "IBARRA IRMA", {{1, {"MODULOCOMUN"}}});
    // The first header write fails with error 90; faults are cleared before the folder is
    // compared.
    station.storage().failWrite("FactCab", 1, 90);
    const auto before = snapshot();
    EXPECT_FALSE(run7("FACT_TIPO7", 27));
    station.storage().clearFaults();
    EXPECT_EQ(snapshot(), before);
    // After the error number the message names the table as FacCabC.tps, although the failure was
    // forced on FactCab.
    EXPECT_EQ(texts().back(),
              "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...90 Error en TABLA: "
              "FacCabC.tps")
        << "the header file by the name messages give it";
}

}  // namespace
