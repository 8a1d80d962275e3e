// The modules-only complement of a type-3 coverage: only this run's ticked patients, the
// original's sessions repeated, the coverage-5703 prices, session limit and ambulance line.
#include <gtest/gtest.h>

#include "factura/run/complement_run.h"
#include "factura/support/engine_folder.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/pac_complementos.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
// Shared file definitions for the patient and module records used by the tweaks below.
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
constexpr const char* kEngine = "COMPLEMENTOTIPO3MODULOS";

// Fixture for coverages 5703 and 60 in March 2024. The price rows are what each module line is
// billed at.
class ModulesComplement : public EngineFolder {
public:
    void SetUp() override {
        period = rt::date(2024, 3, 1);
        vars.mismasSesionesOriginal = 1;
        coverage(5703, 2500);
        coverage(60);
        // Module B bills 2000 for the line whatever the session count, as 7 sessions still give
        // 2000.00.
        price(5703, "B", "2000", 570201);
        // Module A bills 100 per session: 12 x 100 = 1200 and 4 x 100 = 400.
        price(5703, "A", "100", 570200);
        price(60, "A", "100", 600101);
    }

    // A line of the patient's original invoice (presentation 1) or of an earlier complement.
    void billed(long affiliate, int presentation, int sessions, double amount) {
        const auto& FAC1 = rec::FacCue();
        auto& f = file(FAC1);
        f.rec().clear();
        f.rec().set(FAC1.CODIGO, 1299);
        f.rec().set(FAC1.CENTRO, kCentre);
        f.rec().set(FAC1.CODIGOMUTUAL, 5703);
        f.rec().set(FAC1.CODIGOAFILIADO, rt::Decimal(affiliate));
        f.rec().set(FAC1.PERIODO, period);
        f.rec().set(FAC1.PRESENTACION, presentation);
        f.rec().set(FAC1.SESIONES, sessions);
        f.rec().set(FAC1.IMPORTE, amount);
        ASSERT_EQ(f.add(), 0);
    }

    std::vector<int> presentations(long code) {
        const auto& FAC1 = rec::FacCue();
        rt::FileCursor c(file(FAC1));
        c.rec().set(FAC1.CODIGO, code);
        c.setFromRecord(FAC1.KeyCodigoRelacion);
        std::vector<int> out;
        while (c.next() == 0 && c.rec().getLong(FAC1.CODIGO) == code)
            out.push_back(int(c.rec().getLong(FAC1.PRESENTACION)));
        return out;
    }
};

TEST_F(ModulesComplement, BillsThisRunsTickedPatientsOnly) {
    // The header total of 19000 equals the two presentation-1 lines, 9000 + 10000. The
    // presentation-3 line carries no amount.
    ASSERT_EQ(header(1299, kCentre, 5703, 19000), 0);
    billed(201, 1, 9, 9000);
    billed(201, 1, 10, 10000);
    billed(201, 3, 99, 0);
    // The patients cover each case. 201 is ticked with module B and an ambulance. 202 is DPCA with
    // 4 sessions. 203 is not ticked. 204 is ticked for February. 205 belongs to coverage 60. 206
    // is discharged in March. 207 is at centre 7.
    patient(5703, 201, "GOMEZ, GERMAN", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.MODULO, "B");
        m.set(PAC3.AMBULANCIA, 1);
        m.set(PAC3.IMPORTEAMBULANCIA, *rt::Decimal::parse("350.75"));
    });
    tick(5703, 201, period);
    patient(5703, 202, "HERRERA, HUGO", [](rt::Record& p, rt::Record&) {
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 4);
    });
    tick(5703, 202, period);
    patient(5703, 203, "IBARRA, INES");
    patient(5703, 204, "JUAREZ, JUAN");
    tick(5703, 204, rt::date(2024, 2, 1));
    patient(60, 205, "LOPEZ, LUIS");
    tick(60, 205, period);
    patient(5703, 206, "MOLINA, MARTA", [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
    discharge(5703, 206, rt::date(2024, 3, 8), 0);
    tick(5703, 206, period);
    patient(5703, 207, "NUÑEZ, NORA", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.CODIGOCENTRO, 7);
        m.set(PAC3.CODIGOCENTRO, 7);
    });
    tick(5703, 207, period, 7);

    // Retry is labelled CONTINUAR in this question's captions and answers the ambulance
    // confirmation.
    station.messages().answer(rt::ButtonRetry);  // CONTINUAR
    ASSERT_TRUE(run(kEngine, 5703, period, 2));
    expectText("types/type3/expected/modules_complement_ticked.txt");
    EXPECT_EQ(station.messages().shown()[0].title, "ATENCION !!");
    EXPECT_EQ(station.messages().shown()[0].captions, "OK,&Yes,&No,ABORTAR,CONTINUAR,&Ignore,Cancel,&Help");
}

TEST_F(ModulesComplement, NoTickedRowBillsNobody) {
    patient(5703, 201, "GOMEZ, GERMAN");
    ASSERT_TRUE(run(kEngine, 5703, period, 2));
    EXPECT_TRUE(headers().empty());
    // Without a ticked row, the only message is the "nobody to bill" notice and no header is
    // written.
    EXPECT_EQ(texts(), std::vector<std::string>{"SIN AFILIADOS PARA FACTURAR"});
    EXPECT_EQ(counter(), 1);
}

TEST_F(ModulesComplement, LinesOfOnePatient) {
    const struct {
        const char* what;
        int coverage;
        int sameSessions;
        Tweak tweak;
        std::vector<Line> lines;
    } cases[] = {
        {"5703 module A prices each session", 5703, 0, {}, {{"P", 1, "570200", 12, "1200.00", "PC", 2}}},
        {"5703 DPCA with four sessions",
         5703,
         0,
         [](rt::Record& p, rt::Record&) {
             p.set(PAC.TIPODIALISIS, 1);
             p.set(PAC.SESIONES, 4);
         },
         {{"P", 1, "570200", 4, "400.00", "PC", 1}}},
        {"own sessions when not repeating the original's",
         5703,
         0,
         [](rt::Record& p, rt::Record& m) {
             p.set(PAC.SESIONES, 7);
             m.set(PAC3.MODULO, "B");
         },
         {{"P", 1, "570201", 7, "2000.00", "PC", 2}}},
        {"a discharged patient's extras row under a number in OTROTEXTO3",
         60,
         0,
         [](rt::Record& p, rt::Record& m) {
             p.set(PAC.ESTADO, 2);
             m.set(PAC3.OTROTEXTO3, "1");
             m.set(PAC3.MODULOTRASLADO, "A");
             m.set(PAC3.SESIONESAGUDAS, 3);
         },
         {}},
        {"a module line without the module code", 60, 0, {}, {{"P", 1, "600101", 12, "1200.00", "", 2}}},
    };
    // code is the invoice each case's lines are expected under. It also advances for the case that
    // bills nobody.
    long code = 121;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every patient file must be emptied first, because each case reuses affiliate 1. empty
        // returns 0 on success.
        for (const rt::FileDef* def : {static_cast<const rt::FileDef*>(&PAC), static_cast<const rt::FileDef*>(&PAC3),
                                       static_cast<const rt::FileDef*>(&rec::PacComplementos()),
                                       static_cast<const rt::FileDef*>(&rec::Egresos())})
            ASSERT_EQ(file(*def).empty(), 0);
        // Every case sets 0 here, so the patient's own sessions are billed.
        vars.mismasSesionesOriginal = c.sameSessions;
        patient(c.coverage, 1, "P", [&](rt::Record& p, rt::Record& m) {
            m.set(PAC3.CODIGOMUTUAL, c.coverage);
            if (c.tweak) c.tweak(p, m);
        });
        tick(c.coverage, 1, period);
        // The April 1 discharge falls after the March period.
        discharge(c.coverage, 1, rt::date(2024, 4, 1), 0);
        ASSERT_TRUE(run(kEngine, c.coverage, period, 2));
        if (c.lines.empty()) {
            EXPECT_EQ(texts().back(), "SIN AFILIADOS PARA FACTURAR");
            ++code;
            continue;
        }
        EXPECT_EQ(lines(code++), c.lines);
        // Numbering the invoices closes this case's invoice before the next case bills.
        numberInvoices();
    }
}

TEST_F(ModulesComplement, RefusalsEndTheRunAndLeaveNothing) {
    const struct {
        const char* what;
        int coverage;
        Tweak tweak;
        int answer;
        std::string message;
    } cases[] = {
        {"5703 DPCA with five sessions", 5703,
         [](rt::Record& p, rt::Record&) {
             p.set(PAC.TIPODIALISIS, 1);
             p.set(PAC.SESIONES, 5);
         },
         0,
         "El tipo de Diálisis del Paciente: P es DPCA|La cantidad  declaradas es: 5|Solo se autorizan hasta un "
         "máximo de 4 sesiones...muchas gracias|El proceso abortará..."},
        {"coverage 60 DPCA with two sessions", 60,
         [](rt::Record& p, rt::Record&) {
             p.set(PAC.TIPODIALISIS, 1);
             p.set(PAC.SESIONES, 2);
         },
         0,
         "El tipo de Diálisis del Paciente: P es DPCA|La cantidad de sesiones declaradas es de: 2|Solo se autoriza a "
         "declarar 1 (una) sesión...muchas gracias|El proceso abortará..."},
        {"the ambulance not confirmed", 5703,
         [](rt::Record&, rt::Record& m) {
             m.set(PAC3.AMBULANCIA, 1);
             m.set(PAC3.IMPORTEAMBULANCIA, rt::Decimal(90));
         },
         rt::ButtonAbort, "Ud. ha especificado que el paciente:P se TRASLADÓ EN AMBULANCIA||ESTÁ UD. DE ACUERDO ?"},
        {"no price row", 5703, [](rt::Record&, rt::Record& m) { m.set(PAC3.MODULO, "Q"); }, 0,
         "Error al localizar importe de Capita...35"},
    };
    // Each case must fail with its own last message and leave the folder as it was before the run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const rt::FileDef* def : {static_cast<const rt::FileDef*>(&PAC), static_cast<const rt::FileDef*>(&PAC3),
                                       static_cast<const rt::FileDef*>(&rec::PacComplementos())})
            ASSERT_EQ(file(*def).empty(), 0);
        patient(c.coverage, 1, "P", [&](rt::Record& p, rt::Record& m) {
            m.set(PAC3.CODIGOMUTUAL, c.coverage);
            // Every case supplies a tweak, so it is called without a check.
            c.tweak(p, m);
        });
        tick(c.coverage, 1, period);
        // An answer is queued only for the ambulance case. The others fail before any question.
        if (c.answer) station.messages().answer(c.answer);
        const auto before = snapshot();
        EXPECT_FALSE(run(kEngine, c.coverage, period, 2));
        // The 5703 limit is 4 DPCA sessions and coverage 60's limit is 1. A missing price row for
        // module Q ends with the capita lookup error.
        EXPECT_EQ(station.messages().last().text, c.message);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(ModulesComplement, AFailedWriteLeavesTheFolderAsItWas) {
    patient(5703, 201, "GOMEZ, GERMAN", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.AMBULANCIA, 1);
        m.set(PAC3.IMPORTEAMBULANCIA, rt::Decimal(90));
    });
    tick(5703, 201, period);
    // Two FacCue writes and the header add to FactCab are each made to fail in turn.
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 2, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...90"},
            {"FactCab", 1, "Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR90"},
        },
        [&](const ForcedFailure& f) {
            // Past the first line the run asks to confirm the ambulance transfer.
            if (f.nth > 1 || std::string(f.file) == "FactCab") station.messages().answer(rt::ButtonRetry);
            return run(kEngine, 5703, period, 2);
        });
}

}  // namespace

namespace {

// The billing window's complement run reaches this engine with "OPCIÓN 1".
TEST_F(ModulesComplement, TheComplementRunsFirstOptionBillsModulesOnly) {
    patient(5703, 202, "HERRERA, HUGO");
    tick(5703, 202, period);
    // The complement run reads its presentation, coverage and period from vars rather than taking
    // them as arguments.
    vars.pres = 2;
    vars.coverage = 5703;
    vars.period = period;
    // The context bundles the variables, windows, engine registry and a run date of April 10,
    // 2024.
    const factura::RunContext context{vars, windows, factura::engines(), rt::date(2024, 4, 10)};
    station.messages().answer(rt::ButtonAbort);  // "OPCIÓN 1"
    factura::runComplement(context);
    EXPECT_EQ(texts().back(), "PROCESO FINALIZADO");
    // HERRERA is billed by module A at 12 x 100 = 1200 under invoice 121, with presentation 2.
    EXPECT_EQ(lines(121), (std::vector<Line>{{"HERRERA, HUGO", 1, "570200", 12, "1200.00", "PC", 2}}));
    EXPECT_EQ(headers().at(0).presentation, 2);
}

}  // namespace
