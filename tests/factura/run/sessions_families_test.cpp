// A sessions count a clinic cannot have, over every family of billing engines: the entries
// refuse it as typed ("-13", "13-", "(13)", 1000); stored all the same (an older folder, an
// import), it stops the run of every family, bills nobody of it (the sound patient before
// him neither) and names the patient. None of them and the end of the entry's range, 0 and
// 999, are counts the run takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "factura/procedures/apross/apross_folder.h"
#include "factura/procedures/msp_salta/salta_folder.h"
#include "factura/run/count_checks.h"
#include "factura/support/engine_folder.h"
#include "factura/types/acute/acute_folder.h"
#include "factura/types/type3/transport_folder.h"
#include "factura/types/type7/type7_folder.h"
#include "matriz/patients/acute_patients.h"
#include "matriz/patients/patients.h"
#include "records/centros.h"
#include "records/departamentos.h"
#include "records/mutuales.h"
#include "records/mutuales_pre.h"
#include "records/pac_lab.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/pacientes_agudos.h"
#include "records/parametros.h"
#include "records/rangos_laboratorio.h"
#include "runtime/values/date.h"
#include "shared/browse/field_text.h"

namespace {

using testing_support::EngineFolder;
// Field handles of the record files that the tweaks below write. They are bound once at namespace
// scope so each family's lambda can name fields without fetching the declaration again.
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::PacientesAgudosFile& PAG = rec::PacientesAgudos();

// The patient whose sessions count each case varies. The expected refusal text is built from this
// name, so every family must write the patient under exactly this name.
constexpr const char* kPatient = "ARCE LUCAS";

// For each form, finds the entry bound to the sessions field and stores each typed text through
// that entry's picture. An accepted text stores its number, and a refused one returns false and
// leaves the earlier value alone. For example, "13" returns true and leaves 13, while "(13)"
// returns false and the record still holds 7.
TEST(SessionsEntry, TheSessionsEntriesRefuseWhatNoMonthHolds) {
    // "Pacientes agudos" and "Consultas" share PAG.SESIONES but are different form declarations,
    // so each form's own picture is checked.
    const struct {
        const char* form;
        const sh::browse::FormDecl& decl;
        rt::Fld field;
        const rt::FileDecl& file;
    } forms[] = {
        {"Pacientes", matriz::patients::patientForm(), PAC.SESIONES, PAC.decl()},
        {"Pacientes agudos", matriz::patients::acuteForm(matriz::patients::AcuteKind::Acute), PAG.SESIONES, PAG.decl()},
        {"Consultas", matriz::patients::acuteForm(matriz::patients::AcuteKind::Consultation), PAG.SESIONES, PAG.decl()},
    };
    // 0 and 999 are the two ends of the range the entry takes, and 1000 is one past the top. The
    // other refused texts are 13 written with a sign or brackets.
    const struct {
        const char* typed;
        bool taken;
    } texts[] = {{"-13", false}, {"13-", false}, {"(13)", false}, {"1000", false},
                 {"0", true},    {"13", true},   {"999", true}};
    for (const auto& f : forms) {
        // If the field appears more than once, the last match wins. The assert stops this test
        // when a form has no entry for the field, because without it there is no picture to store
        // through.
        const sh::browse::FormField* entry = nullptr;
        for (const auto& field : f.decl.fields)
            if (field.field == f.field) entry = &field;
        ASSERT_NE(entry, nullptr) << f.form;
        for (const auto& t : texts) {
            SCOPED_TRACE(std::string(f.form) + " \"" + t.typed + "\"");
            rt::Record r(f.file);
            // 7 is a value that no text in the list stores, so any change made by a refused text
            // shows up as a difference.
            r.set(f.field, 7);
            EXPECT_EQ(sh::browse::storeText(r, f.field, entry->picture, t.typed), t.taken);
            // std::stoll is only reached for taken texts, and every taken text is plain digits.
            EXPECT_EQ(r.getLong(f.field), t.taken ? std::stoll(t.typed) : 7) << "a refused text changes nothing";
        }
    }
}

// A family's fixture built inside the one test that runs them all.
template <typename Folder>
struct Built : Folder {
    using Folder::Folder;
    // gtest's TestBody is pure virtual, so this empty body is what lets a fixture be constructed
    // by hand. SetUp and TearDown are then not called by gtest and must be called explicitly.
    void TestBody() override {}
};

// The smallest folder of a family on which a sound patient and the patient of the case
// (with `sessions`) are billed; each family's own fixture, as its own tests build it.
struct Family {
    // Shown in the trace so a failure names the family it came from.
    const char* name;
    // The engine name handed to factura::engines().run.
    const char* engine;
    // The coverage code that both patients are written under and that is billed.
    int coverage;
    // The date passed as the run's period. For MSP Salta and APROSS it falls mid-month, which
    // differs from the folder's own period.
    long runDate;
    // Builds a fresh folder for one sessions count, so that no case sees another case's rows.
    std::function<std::unique_ptr<EngineFolder>(int sessions)> folder;
};

// Writes only the patient record's sessions field and ignores the module record.
testing_support::Tweak sessionsOf(int sessions) {
    return [sessions](rt::Record& p, rt::Record&) { p.set(PAC.SESIONES, sessions); };
}

// Both patients of Pacientes with their billing module, after the family's own set-up.
template <typename Folder = EngineFolder>
std::unique_ptr<EngineFolder> twoPatients(std::unique_ptr<Folder> f, int coverage, int sessions,
                                          const testing_support::Tweak& tweak = {}) {
    // Runs the family's tweak first and the sessions count second, so the count wins over anything
    // the tweak sets. The tweak is captured by reference, which holds because the tweaks are only
    // called inside the two patient() calls below.
    const auto with = [&](int s) {
        return [&, s](rt::Record& p, rt::Record& m) {
            if (tweak) tweak(p, m);
            sessionsOf(s)(p, m);
        };
    };
    // The sound patient, affiliate 500, is written before the case patient with 12 sessions. A
    // refused run must leave even this patient unbilled.
    f->patient(coverage, 500, "ALBA BIEN", with(12));
    f->patient(coverage, 501, kPatient, with(sessions));
    return f;
}

// A plain EngineFolder of the given billing type. The period must be set before any patient()
// call, because patient() derives the first-dialysis date from it.
std::unique_ptr<Built<EngineFolder>> folderOf(int billingType, long period) {
    auto f = std::make_unique<Built<EngineFolder>>(billingType);
    f->period = period;
    return f;
}

// The period shared by most families, and also their run date.
const long kMarch = rt::date(2024, 3, 1);

// The smallest folder on which each family bills. Families with their own fixture use that
// fixture's writers rather than twoPatients.
const Family kFamilies[] = {
    {"tipo 1", "FACTURATIPO1", 43, kMarch,
     [](int s) {
         auto f = folderOf(1, kMarch);
         f->coverage(43, 5000);
         return twoPatients(std::move(f), 43, s);
     }},
    {"tipo 2", "EJECUTAFACT_TIPO2", 7323, rt::date(2024, 5, 1),
     [](int s) {
         auto f = folderOf(2, rt::date(2024, 5, 1));
         f->open.take(f->file(rec::Departamentos()));
         // This is qualified because EngineFolder's own counter() hides the base member that
         // writes the invoice counter row.
         f->testing_support::BillingFolder::counter(7);
         f->coverage(7323, 50000, [](rt::Record& r) { r.set(MUT.VALORSESIONH, 4000.0); });
         f->vars.origen = 1;
         return twoPatients(std::move(f), 7323, s);
     }},
    {"tipo 3", "FACTURATIPO3MYT", 60, rt::date(2024, 11, 15),
     [](int s) {
         // The transport fixture's patient() takes the sessions count as the third value of the
         // patient's description, not through a tweak.
         auto f = std::make_unique<Built<testing_support::TransportFolder>>();
         f->counterAt(7);
         f->modules({{60, "A", "1000.00", "10.00", 601, 691}});
         f->patient(60, {500, "ALBA BIEN"}, {.module = "A"});
         f->patient(60, {501, kPatient, s}, {.module = "A"});
         return std::unique_ptr<EngineFolder>(std::move(f));
     }},
    {"tipo 4", "FACTURATIPO4", 5702, kMarch,
     [](int s) {
         auto f = folderOf(4, kMarch);
         for (const rt::FileDef* def : std::vector<const rt::FileDef*>{&rec::PacLab(), &rec::RangosLaboratorio(),
                                                                       &rec::Centros(), &rec::Parametros()})
             f->open.take(f->file(*def));
         f->coverage(5702, 1000, [](rt::Record& c) {
             c.set(MUT.VALORSESIONH, 80.0);
             c.set(MUT.RANGODESDE, 12);
             c.set(MUT.RANGOHASTA, 13);
         });
         return twoPatients(std::move(f), 5702, s);
     }},
    {"tipo 4B", "FACTURATIPO4B", 30, kMarch,
     [](int s) {
         auto f = folderOf(4, kMarch);
         f->open.take(f->file(rec::Centros()));
         f->coverage(30, 1000, [](rt::Record& c) {
             c.set(MUT.TEXTOFACTURACION, "1");  // 4B
             c.set(MUT.VALORSESIONH, 90.0);
             c.set(MUT.RANGODESDE, 12);
             c.set(MUT.RANGOHASTA, 13);
         });
         return twoPatients(std::move(f), 30, s);
     }},
    {"tipo 6", "FACTURATIPO6", 70, kMarch,
     [](int s) {
         auto f = folderOf(6, kMarch);
         f->coverage(70, 4000);
         return twoPatients(std::move(f), 70, s);
     }},
    {"tipo 7", "FACT_TIPO7", 27, rt::date(2024, 5, 1),
     [](int s) {
         // Type 7 writes its patients with patient7, so the sessions count goes in through
         // sessionsOf as that call's tweak.
         auto f = std::make_unique<Built<type7_testing::Type7Folder>>();
         f->coverage7(27);
         f->patient7(27, 500, "ALBA BIEN", {{5001, {"MODULOCOMUN"}}});
         f->patient7(27, 501, kPatient, {{5002, {"MODULOCOMUN"}}}, sessionsOf(s));
         return std::unique_ptr<EngineFolder>(std::move(f));
     }},
    {"tipo 8", "EJECUTAFACT_TIPO8", 25, kMarch,
     [](int s) {
         auto f = folderOf(8, kMarch);
         f->coverage(25, 5000, testing_support::dialysisPrices);
         f->vars.origen = 1;
         return twoPatients(std::move(f), 25, s);
     }},
    {"tipo 9", "FACTURATIPO9", 90, kMarch,
     [](int s) {
         auto f = folderOf(9, kMarch);
         f->open.take(f->file(rec::MutualesPre()));
         f->coverage(90, 1000);
         // DPCA: the patient checks of a haemodialysis patient are not what this is about.
         return twoPatients(std::move(f), 90, s, [](rt::Record& p, rt::Record& m) {
             p.set(PAC.TIPODIALISIS, 1);
             m.set(PAC3.DISTANCIA, rt::Decimal(25));
             m.set(PAC3.FECHAAUTORIZACION, rt::date(2024, 1, 10));
             m.set(PAC3.SESIONESINGRESO, "12");
         });
     }},
    {"tipo 10", "FACTURATIPO10MODULOS", 7301, kMarch,
     [](int s) {
         auto f = folderOf(10, kMarch);
         f->coverage(7301, 5000, [](rt::Record& m) { m.set(MUT.VALORSESIONH, 8000.0); });
         f->price(7301, "1", "100000.00", 270101);
         return twoPatients(std::move(f), 7301, s, [](rt::Record&, rt::Record& m) {
             m.set(PAC3.MODULO, "1");
             m.set(PAC3.FECHAAUTORIZACION, rt::date(2024, 1, 2));
         });
     }},
    {"agudos", "FACTURAAGUDOS", 26, kMarch,
     [](int s) {
         // Acute patients are written by acutePatient, where the sessions count is the last number
         // given. The sound patient has 3.
         auto f = std::make_unique<Built<acute_testing::AcuteFolder>>();
         f->period = kMarch;
         f->coverage(26, 0, [](rt::Record& c) { c.set(MUT.HDAGUDA, 1000.0); });
         f->acutePatient(26, 500, "ALBA BIEN", 1, 3);
         f->acutePatient(26, 501, kPatient, 1, s);
         return std::unique_ptr<EngineFolder>(std::move(f));
     }},
    {"consultas", "FACTURACONSULTAS", 5703, kMarch,
     [](int s) {
         auto f = std::make_unique<Built<acute_testing::AcuteFolder>>();
         f->period = kMarch;
         f->coverage(5703, 700);
         f->price(5703, "L", "1500.00", 420101);
         const auto consulting = [](rt::Record& r) { r.set(PAG.CONSULTA, 1); };
         f->acutePatient(5703, 500, "ALBA BIEN", 0, 3, consulting);
         f->acutePatient(5703, 501, kPatient, 0, s, consulting);
         return std::unique_ptr<EngineFolder>(std::move(f));
     }},
    {"MSP Salta", "EJECUTAFACTMSP_DIALISIS", 5701, rt::date(2024, 3, 17),
     [](int s) {
         auto f = std::make_unique<Built<testing_support::SaltaFolder>>();
         // Called by hand because gtest does not run SetUp on a fixture built directly.
         f->SetUp();
         return twoPatients(std::move(f), 5701, s);
     }},
    {"APROSS", "EJECUTAFACTAPROSSMYT", 52, rt::date(2024, 5, 17),
     [](int s) {
         auto f = std::make_unique<Built<testing_support::AprossFolder>>();
         f->period = rt::date(2024, 5, 1);
         f->aprossCoverage(52);
         f->price(52, "4", "3000", 270104, "1500");
         return twoPatients(std::move(f), 52, s, [](rt::Record&, rt::Record& m) { m.set(PAC3.MODULO, "4"); });
     }},
};

// Every family is run with five counts: 13 must bill, 0 and 999 must not draw the refusal, and -13
// and 1000 must stop the run.
TEST(SessionsFamilies, ACountNoMonthHoldsStopsTheRunOfEveryFamilyAndBillsNobody) {
    for (const Family& family : kFamilies) {
        for (int sessions : {13, 0, 999, -13, 1000}) {
            SCOPED_TRACE(std::string(family.name) + ", " + std::to_string(sessions) + " sesiones");
            auto f = family.folder(sessions);
            // Taken after the folder is built, so the comparison below covers only what the run
            // writes.
            const auto before = f->snapshot();
            const bool billed = f->run(family.engine, family.coverage, family.runDate);
            const auto shown = f->texts();
            // A count from 0 to kMostSessions takes this branch. Only 13 also has to bill, because
            // 0 and 999 may be refused by a family for other reasons.
            if (sessions >= 0 && sessions <= factura::kMostSessions) {
                for (const auto& text : shown)
                    EXPECT_EQ(text.find("La cantidad de sesiones del Paciente"), std::string::npos) << text;
                if (sessions == 13) {
                    EXPECT_TRUE(billed) << ::testing::PrintToString(shown);
                    EXPECT_FALSE(f->lastLines().empty()) << "the family's folder bills";
                }
            } else {
                // The refusal text that the run shows for this count and name. It is dereferenced
                // on the assumption that an out-of-range count always yields one.
                const auto refusal = factura::sessionsCountRefusal(sessions, kPatient);
                EXPECT_FALSE(billed);
                // The refusal must appear exactly once, not once per pass or step of the engine.
                EXPECT_EQ(std::count(shown.begin(), shown.end(), *refusal), 1) << ::testing::PrintToString(shown);
                // The snapshot covers FactCab, FacCue, Numerador, PacUnicos, PacModul and Ctsvi,
                // so nothing may be written to any of them.
                EXPECT_EQ(f->snapshot(), before) << "nobody billed, nothing counted";
            }
            // Called by hand, because gtest does not, so that BillingFolder's invoice invariant is
            // checked on every folder built here.
            f->TearDown();
        }
    }
}

}  // namespace
