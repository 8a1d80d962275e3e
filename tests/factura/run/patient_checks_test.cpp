// The patient checks before billing: each stop and each warning, the outdated report and
// its correction, and a missing range told as a gap in the set-up.
#include "factura/run/patient_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "factura/support/billing_folder.h"
#include "records/pac_lab.h"
#include "records/pacientes.h"
#include "records/rangos_laboratorio.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace {

using factura::PatientCheck;

// kWho is how the patient appears in every message. kAborts is the suffix on each message that
// stops the run.
const long kPeriod = rt::date(2024, 11, 1);
const std::string kWho = "GARCIA, ANA|Nro.Afiliado: 1234";
const std::string kAborts = "|EL PROCESO DE FACTURACIÓN ABORTARÁ";
// Where a missing report or result is entered.

rt::Decimal dec(const char* text) { return rt::Decimal::parse(text).value(); }

class PatientChecks : public testing_support::BillingFolder {
public:
    const rec::PacientesFile& PAC = rec::Pacientes();
    const rec::PacLabFile& PAC1 = rec::PacLab();
    const rec::RangosLaboratorioFile& RAN = rec::RangosLaboratorio();
    // One entry for each call of the date-correction callback: the period, the old report date and
    // the name passed.
    std::vector<std::tuple<long, long, std::string>> asked;  // CAMBIAFECHAS calls

    // Each loop case calls this again. The helpers replace rows by key, so repeating it restores
    // the same state.
    void SetUp() override {
        for (const rt::FileDef* def : std::vector<const rt::FileDef*>{&PAC, &PAC1, &RAN}) open.take(file(*def));
        // Every range from 1 to 100, EPO to 10000.
        for (short code = 1; code <= 13; ++code) range(code, "1", code == 12 ? "10000" : "100");
        // A report dated 10 November 2024 lies inside the billed period, so it is not outdated.
        report(rt::date(2024, 11, 10), [](rt::Record&) {});
        // The patient the engine is billing, in Pacientes' record; the line's name in FacCue's.
        rt::Record& p = file(PAC).rec();
        p.clear();
        p.set(PAC.CODIGOMUTUAL, 27);
        p.set(PAC.NROAFILIADO, rt::Decimal(1234));
        p.set(PAC.LETRA, "A");
        p.set(PAC.CODIGOCENTRO, 5);
        p.set(PAC.NOMBRE, "GARCIA, ANA");
        p.set(PAC.LOCALIDAD, "CORDOBA");
        p.set(PAC.CODPOSTAL, 5000);
        // The name given to the correction callback comes from this FacCue field, not from
        // Pacientes' NOMBRE.
        file(rec::FacCue()).rec().set(rec::FacCue().NOMBRE, "GARCIA, ANA (linea)");
    }

    // Any existing row for the code is erased before the add, so a later call changes the range
    // instead of failing on a duplicate.
    void range(short code, const char* low, const char* high) {
        auto& f = file(RAN);
        f.rec().clear();
        f.rec().set(RAN.CODIGO, code);
        if (f.get(RAN.KeyCodigo) == 0) {
            ASSERT_EQ(f.erase(), 0);
        }
        f.rec().clear();
        f.rec().set(RAN.CODIGO, code);
        f.rec().set(RAN.VMIN, dec(low));
        f.rec().set(RAN.VMAX, dec(high));
        ASSERT_EQ(f.add(), 0);
    }
    // The range must exist; a missing one fails here rather than passing silently.
    void dropRange(short code) {
        auto& f = file(RAN);
        f.rec().clear();
        f.rec().set(RAN.CODIGO, code);
        ASSERT_EQ(f.get(RAN.KeyCodigo), 0);
        ASSERT_EQ(f.erase(), 0);
    }
    // The patient's one report: every result 50 unless `tweak` changes it.
    void report(long date, const std::function<void(rt::Record&)>& tweak) {
        auto& f = file(PAC1);
        f.rec().clear();
        f.rec().set(PAC1.CODIGOMUTUAL, 27);
        f.rec().set(PAC1.NROAFILIADO, rt::Decimal(1234));
        f.rec().set(PAC1.LETRA, "A");
        f.rec().set(PAC1.CODIGOCENTRO, 5);
        // The patient's earlier report is erased so the patient keeps exactly one, which
        // storedReportDate relies on.
        if (f.get(PAC1.KeyAfiliadoMutual) == 0) {
            ASSERT_EQ(f.erase(), 0);
        }
        f.rec().set(PAC1.FECHA, date);
        for (rt::Fld v : {PAC1.CREATININA, PAC1.CLEARENCEMEDIDO, PAC1.CLEARENCECALCULADO, PAC1.UREA,
                          PAC1.UREAPOSTDIALISIS, PAC1.BICARBONATO, PAC1.HEMATOCRITO, PAC1.KALEMIA, PAC1.SODIO,
                          PAC1.COLESTEROL, PAC1.VOLUMENURINARIO, PAC1.UNIDADESEPO, PAC1.ALBUMINA})
            f.rec().set(v, rt::Decimal(50));
        tweak(f.rec());
        ASSERT_EQ(f.add(), 0);
    }
    // Reads the first row in file order, or -1 when the file is empty. This is enough because
    // report() leaves a single row.
    long storedReportDate() {
        rt::FileCursor c(file(PAC1));
        c.setOrder();
        return c.next() == 0 ? long(c.rec().getLong(PAC1.FECHA)) : -1;
    }
    // The callback records its arguments and returns `corrected` (20 November 2024 by default) as
    // the report's new date.
    PatientCheck check(long corrected = rt::date(2024, 11, 20)) {
        return factura::CONTROLDATOSPACIENTE(kPeriod, [&, corrected](long period, long date, const std::string& who) {
            asked.emplace_back(period, date, who);
            return corrected;
        });
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& m : station.messages().shown()) out.push_back(m.text);
        return out;
    }
};

struct Case {
    const char* what;
    std::function<void(PatientChecks&)> arrange;
    PatientCheck outcome;
    std::vector<std::string> messages;
};

TEST_F(PatientChecks, StopsAndWarnings) {
    // Builds an arrange step that rewrites the report with one result changed and the rest left at
    // 50.
    const auto value = [](rt::Fld rec::PacLabFile::*f, const char* v) {
        return [f, v](PatientChecks& t) {
            t.report(rt::date(2024, 11, 10), [&](rt::Record& r) { r.set(rec::PacLab().*f, dec(v)); });
        };
    };
    const Case cases[] = {
        {"all in range", [](PatientChecks&) {}, PatientCheck::Bill, {}},
        {"no locality",
         [](PatientChecks& t) { t.file(t.PAC).rec().set(t.PAC.LOCALIDAD, ""); },
         PatientCheck::Stop,
         {"El Paciente: " + kWho + " Carece de Localidad...EL PROCESO SE ABORTARÁ"}},
        {"locality without city",
         [](PatientChecks& t) { t.file(t.PAC).rec().set(t.PAC.CODPOSTAL, 0); },
         PatientCheck::Stop,
         {"El Paciente: " + kWho + " Carece de Provincia ...EL PROCESO SE ABORTARÁ"}},
        {"no report",
         [](PatientChecks& t) { ASSERT_EQ(t.file(t.PAC1).empty(), 0); },
         PatientCheck::Stop,
         {"No posee laboratorio del Paciente: " + kWho}},
        {"creatinine missing, before its range is read",
         [&](PatientChecks& t) {
             // Creatinine 0 is reported as not entered even though its range (code 1) is gone, so
             // the missing-result check comes before the range lookup.
             value(&rec::PacLabFile::CREATININA, "0")(t);
             t.dropRange(1);
         },
         PatientCheck::Stop,
         {"NO ha ingresado el resultado de la |Creatinina del Paciente: " + kWho +
          "|EL PROCESO DE FACTURACIÓN ABORTARÁ..."}},
        {"on both bounds",
         [&](PatientChecks& t) {
             // Urea at 1 and sodium at 100 sit exactly on the bounds and pass, so both bounds are
             // inclusive.
             t.report(rt::date(2024, 11, 10), [](rt::Record& r) {
                 r.set(rec::PacLab().UREA, dec("1"));
                 r.set(rec::PacLab().SODIO, dec("100"));
             });
         },
         PatientCheck::Bill,
         {}},
        {"post-dialysis urea 0 under its minimum warns",
         [&](PatientChecks& t) {
             // Range 5 becomes 5 to 100. A post-dialysis urea of 0 is then under its minimum, and
             // this analysis only warns, so the outcome is still Bill.
             t.range(5, "5", "100");
             value(&rec::PacLabFile::UREAPOSTDIALISIS, "0")(t);
         },
         PatientCheck::Bill,
         {"SE ADVIERTE QUE: El resultado Ingresado de la Urea Post-Diálisis del Paciente:" + kWho +
          "|está fuera del rango autorizado por Auditoria de ZELTA, mínimo: 5 máximo: 100"}},
        {"urine volume above stops",
         value(&rec::PacLabFile::VOLUMENURINARIO, "100.01"),
         PatientCheck::Stop,
         {"El Volumen Urinario Ingresado del Paciente:" + kWho +
          "|está fuera del rango autorizado por Auditoria de ZELTA, mínimo: 1 máximo: 100" + kAborts}},
        {"urine volume below passes", value(&rec::PacLabFile::VOLUMENURINARIO, "0.5"), PatientCheck::Bill, {}},
        {"EPO above stops",
         value(&rec::PacLabFile::UNIDADESEPO, "10000.5"),
         PatientCheck::Stop,
         {"Las Unidades de EPO ingresadas del Paciente:" + kWho +
          "|está fuera del rango autorizado por Auditoria de ZELTA, mínimo: 1 máximo: 10000" + kAborts}},
        {"a stopping analysis without its range is a gap in the set-up",
         [](PatientChecks& t) { t.dropRange(4); },
         PatientCheck::Stop,
         {"No se ha cargado el rango de laboratorio de Urea (código 4)|para controlar al Paciente: " + kWho + kAborts}},
        {"a warning analysis without its range warns of the gap",
         [](PatientChecks& t) { t.dropRange(10); },
         PatientCheck::Bill,
         {"No se ha cargado el rango de laboratorio de Colesterol (código 10)|para controlar al Paciente: " + kWho}},
    };
    // Messages accumulate across cases, so only those after `before` are compared. Urine volume
    // stops above its maximum but passes silently below it, as 0.5 under 1 shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.arrange(*this);
        const size_t before = station.messages().shown().size();
        EXPECT_EQ(check(), c.outcome);
        const auto all = texts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()), c.messages);
    }
}

// The period is November 2024, so a report of 3 October 2024 is outdated, and so is one of
// November 2023: the year is compared as well as the month. Only Retry (Corregir) calls the
// callback and stores its date.
TEST_F(PatientChecks, AnOutdatedReportIsCorrectedOrStopsTheRun) {
    const std::string outdated = "El informe de Laboratorio del Paciente: " + kWho + " ESTÁ DESACTUALIZADO";
    const struct {
        const char* what;
        long reportDate;
        int answer;  // 0: the box closed without an answer
        PatientCheck outcome;
        long storedDate;
    } cases[] = {
        {"Corregir moves the report into the month", rt::date(2024, 10, 3), rt::ButtonRetry, PatientCheck::Bill,
         rt::date(2024, 11, 20)},
        {"Abortar", rt::date(2024, 10, 3), rt::ButtonAbort, PatientCheck::Stop, rt::date(2024, 10, 3)},
        {"a closed box is Abortar", rt::date(2024, 10, 3), 0, PatientCheck::Stop, rt::date(2024, 10, 3)},
        {"the billed month of another year is outdated", rt::date(2023, 11, 10), rt::ButtonAbort, PatientCheck::Stop,
         rt::date(2023, 11, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        asked.clear();
        report(c.reportDate, [](rt::Record&) {});
        // First the OK for the outdated notice, then the choice in the "Ud Desea:" box.
        station.messages().answer(rt::ButtonOk);
        station.messages().answer(c.answer);
        const size_t before = station.messages().shown().size();
        EXPECT_EQ(check(), c.outcome);
        const auto& shown = station.messages().shown();
        // Exactly two messages appear. With every result at 50, a corrected report adds nothing
        // more.
        ASSERT_EQ(shown.size(), before + 2);
        EXPECT_EQ(shown[before].text, outdated);
        EXPECT_EQ(shown[before + 1].title, "ATENCION");
        EXPECT_EQ(shown[before + 1].text, "Ud Desea:");
        // Only the first 23 characters of the caption list are compared. The box must default to
        // Abort and beep.
        EXPECT_EQ(shown[before + 1].captions.substr(0, 23), "OK,&Yes,&No,Abortar,Cor");
        EXPECT_EQ(shown[before + 1].defaultButton, rt::ButtonAbort);
        EXPECT_TRUE(shown[before + 1].beeped);
        EXPECT_EQ(storedReportDate(), c.storedDate);
        if (c.answer == rt::ButtonRetry)
            EXPECT_EQ(
                asked,
                (std::vector<std::tuple<long, long, std::string>>{{kPeriod, c.reportDate, "GARCIA, ANA (linea)"}}));
        else
            EXPECT_TRUE(asked.empty());
    }
}

// After the date is corrected, the result checks still run: kalemia 0 counts as not entered and
// stops the run.
TEST_F(PatientChecks, ACorrectedReportGoesOnToItsResults) {
    report(rt::date(2024, 10, 3), [](rt::Record& r) { r.set(rec::PacLab().KALEMIA, dec("0")); });
    station.messages().answer(rt::ButtonOk);
    station.messages().answer(rt::ButtonRetry);
    EXPECT_EQ(check(), PatientCheck::Stop);
    EXPECT_EQ(station.messages().last().text,
              "No ha ingresado el resultado de la Kalemia del Paciente: " + kWho + kAborts);
}

TEST_F(PatientChecks, AFailedDateRewriteStopsTheRun) {
    report(rt::date(2024, 10, 3), [](rt::Record&) {});
    station.messages().answer(rt::ButtonOk);
    station.messages().answer(rt::ButtonRetry);
    // The rewrite of the report date is the first PacLab write, so it fails. The run stops with
    // the update error, and the stored date stays 3 October.
    station.storage().failWrite("PacLab", 1, rt::AccessDenied);
    EXPECT_EQ(check(), PatientCheck::Stop);
    EXPECT_EQ(station.messages().last().text, "Error al actualizar Fecha...EL PROCESO SE ABORTARÁ...");
    EXPECT_EQ(storedReportDate(), rt::date(2024, 10, 3));
}

}  // namespace
