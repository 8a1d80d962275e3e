// The transport-only complement of coverage 2728: the common transport by distance capped
// at 13 sessions, the DPCA question, the ambulance month and its line, the checks of the
// authorisation orders, the discharged patient, and runs that leave nothing behind.
#include <gtest/gtest.h>

#include "factura/support/engine_folder.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/pract_indicadas_op.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::PractIndicadasOPFile& PRA = rec::PractIndicadasOP();
constexpr const char* kEngine = "COMPLEMENTOTIPO7TRASLADOS";

class TransportComplement : public EngineFolder {
public:
    // Registers the orders file with the folder, because `order()` writes to it and the engine
    // checks each patient's orders.
    TransportComplement() : EngineFolder(7) { open.take(file(PRA)); }

    void SetUp() override {
        // The dates in the cases are placed relative to March 2024: March orders, an ambulance on
        // 5 March, and a discharge on 3 April.
        period = rt::date(2024, 3, 1);
        // 5.00 a kilometre, transport billed.
        coverage(2728, 0, [](rt::Record& c) {
            // At 5 a kilometre, 10 km there and back over 12 sessions gives 10 x 2 x 12 x 5 =
            // 1200. Without INCLUYETRASLADOS the run bills no transport at all, as coverage 2729
            // shows below.
            c.set(MUT.KMVALOR, rt::Decimal(5));
            c.set(MUT.INCLUYETRASLADOS, rt::Decimal(1));
        });
    }

    // A ticked patient 10 km away with common transport (kind 1).
    void ticked(long affiliate, const char* name, const Tweak& tweak = {}) {
        // The tweak runs after the distance and the transport kind are set, so it can override
        // either one. ESPINOSA's kind 4 is an example.
        patient(2728, affiliate, name, [&](rt::Record& p, rt::Record& m) {
            m.set(PAC3.DISTANCIA, rt::Decimal(10));
            m.set(PAC3.TIPOTRASLADO, 1);
            if (tweak) tweak(p, m);
        });
        // The tick uses `period` as it stands at the call. A test that bills another month must
        // change `period` before calling `ticked`.
        tick(2728, affiliate, period);
    }

    // The start and end dates are the same day. The ambulance count goes in the SESIONESCOVID
    // field. For example, DIEGO's 8 + 6 = 14 passes the cap of 13, which raises the question
    // answered Yes.
    static Tweak byAmbulance(long from, int common, int ambulance) {
        return [=](rt::Record&, rt::Record& m) {
            m.set(PAC3.CONFECHASDESDEHASTA, 1);
            m.set(PAC3.FECHADESDE, rt::Decimal(from));
            m.set(PAC3.FECHAHASTA, rt::Decimal(from));
            m.set(PAC3.SESIONESCOMUNES, rt::Decimal(common));
            m.set(PAC3.SESIONESCOVID, rt::Decimal(ambulance));
        };
    }

    // The record is cleared first so fields from the previous order do not carry over. An `end` of
    // 0 leaves the order open-ended. The ASSERT only leaves this helper, not the calling test.
    void order(long affiliate, double number, long start, long end = 0) {
        auto& f = file(PRA);
        f.rec().clear();
        f.rec().set(PRA.CODIGOMUTUAL, 2728);
        f.rec().set(PRA.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(PRA.CODIGOCENTRO, kCentre);
        f.rec().set(PRA.NROOP, number);
        f.rec().set(PRA.FECHADESDE, start);
        f.rec().set(PRA.FECHAHASTA, end);
        f.rec().set(PRA.TIPO1, 1);
        ASSERT_EQ(f.add(), 0);
    }
};

TEST_F(TransportComplement, BillsEachTickedPatientsTransport) {
    ticked(101, "ALVAREZ, ANA");
    order(101, 1001, rt::date(2024, 3, 1));
    ticked(102, "BENITEZ, BRUNO", [](rt::Record& p, rt::Record&) { p.set(PAC.SESIONES, 15); });
    ticked(103, "CASTRO, CARLA", [](rt::Record& p, rt::Record&) {
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 3);
    });
    ticked(104, "DIAZ, DIEGO", byAmbulance(rt::date(2024, 3, 5), 8, 6));
    ticked(105, "ESPINOSA, EVA", [](rt::Record&, rt::Record& m) { m.set(PAC3.TIPOTRASLADO, 4); });
    ticked(106, "FUNES, FABIO", [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
    discharge(2728, 106, rt::date(2024, 4, 3), 1);
    // Answers are queued before the run and taken in the order the questions come.
    station.messages().answer(rt::ButtonIgnore);  // CARLA: "CONTINUAR" with her 3 DPCA sessions
    station.messages().answer(rt::ButtonYes);     // DIEGO: 8 common and 6 ambulance sessions pass 13
    ASSERT_TRUE(run(kEngine, 2728, period, 2));
    // The header total is the sum of these amounts: 1200 + 1300 + 100 + 800 + 0 + 1200 = 4600.
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              // 10 km there and back, 12 sessions, 5.00 a km.
                              {"ALVAREZ, ANA", 3, "10", 12, "1200.00", "EP", 2},
                              // 15 sessions are paid as 13; the line keeps its 15.
                              {"BENITEZ, BRUNO", 3, "10", 15, "1300.00", "EP", 2},
                              // A DPCA patient travels once.
                              {"CASTRO, CARLA", 3, "10", 3, "100.00", "EP", 1},
                              // The common sessions, then the ambulance line with its sessions.
                              {"DIAZ, DIEGO", 3, "10", 8, "800.00", "EP", 2},
                              {"DIAZ, DIEGO", 11, "10", 6, "0.00", "EP", 2},
                              // Left after the month, marked to bill it.
                              {"FUNES, FABIO", 3, "10", 12, "1200.00", "", 2},
                          }));
    // ESPINOSA's transport kind 4 bills no line, yet she is counted.
    EXPECT_EQ(headers(), (std::vector<Header>{{121, 1, 2, "4600.00", "6.00", "Periodo 03/2024 - 6 Afiliados", "0.00"}}));
    // The run records the invoice kind that the lines were queried by.
    EXPECT_EQ(vars.codigoFacturaTipo7, 121);
    expectText("types/type7/expected/transport_complement.txt");
}

TEST_F(TransportComplement, AmbulanceOnlyBillsNoCommonTransport) {
    ticked(101, "ALVAREZ, ANA", byAmbulance(rt::date(2024, 3, 5), 0, 4));
    station.messages().answer(rt::ButtonYes);
    ASSERT_TRUE(run(kEngine, 2728, period, 2));
    EXPECT_EQ(lines(121), (std::vector<Line>{{"ALVAREZ, ANA", 11, "10", 4, "0.00", "EP", 2}}));
}

// 29 February is the last day of the February 2024 period, so the ambulance counts. The same kind
// of date from the month before aborts a March run, as shown below.
TEST_F(TransportComplement, AnAmbulanceFromTheLastDayOfALeapFebruaryApplies) {
    period = rt::date(2024, 2, 1);
    ticked(101, "ALVAREZ, ANA", byAmbulance(rt::date(2024, 2, 29), 8, 2));
    ASSERT_TRUE(run(kEngine, 2728, period, 2));
    EXPECT_EQ(lines(121).size(), 2u);  // the common sessions and the ambulance line
}

TEST_F(TransportComplement, AProblemOfOnePatientLeavesNothingOfTheRun) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string lastMessage;
    } cases[] = {
        {"an order without number, even before a valid one",
         [&] {
             ticked(102, "BENITEZ, BRUNO");
             // The numberless order is added first, so the valid order that follows does not hide
             // it.
             order(102, 0, rt::date(2024, 3, 1));
             order(102, 1002, rt::date(2024, 3, 2));
         },
         "El paciente: BENITEZ, BRUNO|NO SE INCLUIRÁ EN LA FACTURACIÓN, posee problemas en la configuración de la OP.. "
         "|Dirijase a:  Pacientes/Altas,Bajas y Modificaciones/Configuración OP del Paciente, muchas gracias .. "
         "ABORTANDO "},
        {"an ambulance from the month before",
         [&] { ticked(103, "CASTRO, CARLA", byAmbulance(rt::date(2024, 2, 25), 8, 2)); },
         "La Fecha Desde del traslado en ambulancia del Paciente: CASTRO, CARLA está fuera del rango del periodo a "
         "facturar"},
        {"no patient module",
         [&] {
             // A CODIGOMUTUAL of 0 files the module under no coverage, so it cannot be found for
             // 2728. The tick is done directly because `ticked` would set a module the case does
             // not want.
             patient(2728, 104, "DIAZ, DIEGO", [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); });
             tick(2728, 104, period);
         },
         "Error al localizar MODULO ESPECIAL DE FACTURACIÓN DEL PACIENTE: DIAZ, DIEGO .. EL PROCESO ABORTARÁ"},
    };
    // ALVAREZ is valid in every case, so the snapshot check also shows that his billing is undone
    // when another patient fails.
    ticked(101, "ALVAREZ, ANA");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        // The snapshot is taken after the case's own setup, so it measures only what the run
        // writes.
        const auto before = snapshot();
        EXPECT_FALSE(run(kEngine, 2728, period, 2));
        // Only the last message is checked, because other messages may come before it.
        EXPECT_EQ(texts().back(), c.lastMessage);
        EXPECT_EQ(snapshot(), before);
        // The next case starts from a sound folder.
        rt::FileCursor t(file(rec::Pacientes()));
        // Every patient except 101 is erased, so the next case runs with only ALVAREZ and its own
        // patient. Orders and modules from earlier cases stay in place.
        for (t.setOrder(); t.next() == 0;) {
            if (t.rec().getDecimal(PAC.NROAFILIADO) != rt::Decimal(101)) {
                ASSERT_EQ(t.erase(), 0);
            }
        }
    }
}

TEST_F(TransportComplement, APatientCountedWithoutLinesMakesNoEmptyInvoice) {
    // Coverage 2729 has a price per kilometre but not INCLUYETRASLADOS, so the ticked patient gets
    // no line.
    coverage(2729, 0, [](rt::Record& c) { c.set(MUT.KMVALOR, rt::Decimal(5)); });  // transport not billed
    patient(2729, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.DISTANCIA, rt::Decimal(10));
        m.set(PAC3.TIPOTRASLADO, 1);
    });
    tick(2729, 101, period);
    ASSERT_TRUE(run(kEngine, 2729, period, 2));
    // With no line there is no header either, yet the run still succeeds and reports that there is
    // nobody to bill.
    EXPECT_TRUE(headers().empty());
    EXPECT_EQ(texts(), std::vector<std::string>{"SIN AFILIADOS PARA FACTURAR"});
}

TEST_F(TransportComplement, AFailedWriteLeavesTheFolderAsItWas) {
    // FUNES is discharged, so the run also writes to Pacientes. That gives the Pacientes entry a
    // write to fail.
    ticked(101, "ALVAREZ, ANA");
    ticked(106, "FUNES, FABIO", [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
    discharge(2728, 106, rt::date(2024, 4, 3), 1);
    // Each entry names a file, which of its writes fails, and the message the run must show. The
    // callback reruns the engine once for each forced failure.
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar agregar registro Factura Cuerpo (Extras)...90"},
            {"Pacientes", 1, "Error al actualizar Pacientes...90"},
            {"FactCab", 1, "Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR90"},
        },
        [&](const ForcedFailure&) { return run(kEngine, 2728, period, 2); });
}

}  // namespace
