// The laboratory protocol of one patient and period: its pages as the golden listing and
// its PDF's text; a period without a row, or a patient of another centre, prints nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "factura/admin/lab_history.h"
#include "factura/admin/lab_window.h"
#include "factura/support/billing_folder.h"
#include "factura/support/report_pages.h"
#include "records/centros.h"
#include "records/globals.h"
#include "records/lab_mov_centros.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/profesionales.h"
#include "runtime/messages/buttons.h"
#include "runtime/report/render.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"
#include "shared/browse/browse_logic.h"
#include "shared/reports/display_strings.h"

#include <QProcess>

namespace {

using namespace factura::admin;

// Fixture with GLO::Cuenta set to 12: opens five files, adds centre 12, coverage 27, one patient,
// professional 7 and three lab rows for that patient; TearDown sets GLO::Cuenta back to 0.
class LabHistory : public testing_support::BillingFolder {
protected:
    // L holds the definition returned by rec::LabMovCentros(), used by row() and the protocol
    // tests.
    const rec::LabMovCentrosFile& L = rec::LabMovCentros();
    void SetUp() override {
        GLO::Cuenta = 12;
        // Each of the five files is handed to `open` before any record is written.
        for (const rt::FileDef* d : std::initializer_list<const rt::FileDef*>{
                 &L, &rec::Pacientes(), &rec::Centros(), &rec::Mutuales(), &rec::Profesionales()})
            open.take(file(*d));
        const auto& C = rec::Centros();
        file(C).rec().clear();
        file(C).rec().set(C.CODIGOCENTRO, 12);
        file(C).rec().set(C.NOMBREEST, "CENTRO DE DIÁLISIS DEL SUR");
        // The printed CUIT groups these 11 digits as 2-8-1: "30-71234567-9".
        file(C).rec().set(C.CUIT, "30712345679");
        file(C).rec().set(C.DOMICILIO, "Belgrano 450");
        file(C).rec().set(C.PISO, "PB");
        // DOMICILIO and DEPTO print together as "Belgrano 450 Depto:2".
        file(C).rec().set(C.DEPTO, "2");
        ASSERT_EQ(file(C).add(), 0);
        const auto& M = rec::Mutuales();
        file(M).rec().clear();
        file(M).rec().set(M.CODIGO, 27);
        file(M).rec().set(M.NOMBRE, "PAMI");
        ASSERT_EQ(file(M).add(), 0);
        const auto& P = rec::Pacientes();
        file(P).rec().clear();
        file(P).rec().set(P.CODIGOMUTUAL, 27);
        // The same coverage 27 and affiliate number are the key every lab row and the report use.
        file(P).rec().set(P.NROAFILIADO, rt::Decimal(150123456701LL));
        file(P).rec().set(P.CODIGOCENTRO, 12);
        file(P).rec().set(P.NOMBRE, "ZAPATA, ROSA");
        file(P).rec().set(P.SEXO, 2);
        // Born 2 May 1953 and printed on 3 December 2024: the birthday has passed, so the age
        // shown is 2024 - 1953 = 71.
        file(P).rec().set(P.FECHANACIMIENTO, rt::date(1953, 5, 2));
        ASSERT_EQ(file(P).add(), 0);
        const auto& R = rec::Profesionales();
        file(R).rec().clear();
        // Code 7 matches CODPRESTADOR in every lab row, so its name and MATRICULA appear in the
        // protocol.
        file(R).rec().set(R.CODINTERNO, 7);
        file(R).rec().set(R.NOMBRE, "DRA. LUNA");
        file(R).rec().set(R.TIPOMAT, 1);
        file(R).rec().set(R.MATRICULA, "MP 4411");
        file(R).rec().set(R.TIPODOC, "DNI");
        file(R).rec().set(R.NRODOC, "20111222");
        ASSERT_EQ(file(R).add(), 0);
        row(rt::date(2024, 10, 1), 4.5);
        // Two rows share November 2024; only the first one added prints, showing 5.25 and not
        // 9.99.
        row(rt::date(2024, 11, 1), 5.25);
        row(rt::date(2024, 11, 1), 9.99);  // a second row of the period: not printed
    }
    void TearDown() override {
        GLO::Cuenta = 0;
        BillingFolder::TearDown();
    }
    // Writes one lab row for the fixture's patient in the given period; creatinine is stored with
    // 2 decimals, so 5.25 prints as "5.25".
    void row(long period, double creatinine) {
        auto& f = file(L);
        f.rec().clear();
        f.rec().set(L.PERIODO, period);
        f.rec().set(L.CODIGOMUTUAL, 27);
        f.rec().set(L.NROAFILIADO, rt::Decimal(150123456701LL));
        f.rec().set(L.CODIGOCENTRO, 12);
        f.rec().set(L.FECHAINF, period + 10);
        f.rec().set(L.CODPRESTADOR, 7);
        f.rec().set(L.NROPROTOCOLO, 3301);
        f.rec().set(L.PESO, 72);
        f.rec().set(L.TALLA, 164);
        f.rec().set(L.CREATININA, rt::Decimal::fromDouble(creatinine, 2));
        f.rec().set(L.HEMATOCRITO, rt::Decimal::fromDouble(33.1, 2));
        ASSERT_EQ(f.add(), 0);
    }
    // Runs the report with GLO::Cuenta set to the given centre, then puts it back to 12;
    // previewedPages is given the preview question it expects to be asked.
    rt::report::Document printed(long period, short centre = 12) {
        GLO::Cuenta = centre;
        // Arguments: coverage 27, the affiliate, an empty string, the period and the print date 3
        // December 2024.
        LabReport report(27, rt::Decimal(150123456701LL), "", period, rt::date(2024, 12, 3));
        auto pages = testing_support::previewedPages(report, report.layout(), station.messages(),
                                                     "Desea una vista previa del reporte ?");
        GLO::Cuenta = 12;
        return pages;
    }
};

TEST_F(LabHistory, ThePeriodsFirstRowPrintsWithTheCentreAndTheResponsible) {
    const auto pages = printed(rt::date(2024, 11, 1));
    testing_support::expectGolden("lab_protocol.txt", rt::report::textDump(pages));
    const std::string text = testing_support::pdfText(pages, station.folder() / "protocolo.pdf");
    for (const char* shown : {"Protocolo de Laboratorio", "ZAPATA, ROSA", "5.25", "71 Años", "Belgrano 450 Depto:2",
                              "MP 4411", "DRA. LUNA", "30-71234567-9"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

TEST_F(LabHistory, NoRowForThePeriodOrAnotherCentrePrintsNothing) {
    // September has no row and centre 14 owns no patient, so both dumps must equal that of an
    // empty Document.
    EXPECT_EQ(rt::report::textDump(printed(rt::date(2024, 9, 1))), rt::report::textDump(rt::report::Document{}));
    EXPECT_EQ(rt::report::textDump(printed(rt::date(2024, 11, 1), 14)), rt::report::textDump(rt::report::Document{}));
}

TEST_F(LabHistory, TheBrowseListsEveryKeptRowInFileOrder) {
    // A request of 0 means the list is not opened as a pick.
    GlobalRequest = 0;
    sh::browse::BrowseLogic list(labHistoryList());
    list.setPageSize(10);
    list.open();
    list.windowOpened();
    // All three rows are listed, including the second November row the protocol skips.
    ASSERT_EQ(list.rows().size(), 3u);
    // The period shows as month/year, and the October row comes first in file order.
    EXPECT_EQ(list.rows()[0].cells.at(0), "10/2024");
    EXPECT_EQ(list.rows()[1].cells.at(5), "ZAPATA, ROSA");
}

// The picker's state option: active patients when it opens, the discharged or all on a
// choice; the coverage's name beside its code.
TEST_F(LabHistory, ThePatientPickerChoosesByStateAndNamesTheCoverage) {
    const auto& P = rec::Pacientes();
    auto add = [&](long affiliate, short coverage, short centre, const char* name, int state) {
        file(P).rec().clear();
        file(P).rec().set(P.CODIGOMUTUAL, coverage);
        file(P).rec().set(P.NROAFILIADO, rt::Decimal(affiliate));
        file(P).rec().set(P.CODIGOCENTRO, centre);
        file(P).rec().set(P.NOMBRE, name);
        file(P).rec().set(P.ESTADO, state);
        ASSERT_EQ(file(P).add(), 0);
    };
    file(P).rec().clear();
    file(P).rec().set(P.CODIGOMUTUAL, 27);
    file(P).rec().set(P.NROAFILIADO, rt::Decimal(150123456701LL));
    file(P).rec().set(P.CODIGOCENTRO, 12);
    // Fetches the fixture's patient by KeyMutualAfi and marks it state 1 before the others are
    // added.
    ASSERT_EQ(file(P).get(P.KeyMutualAfi), 0);
    file(P).rec().set(P.ESTADO, 1);
    ASSERT_EQ(file(P).put(), 0);
    add(2001, 27, 12, "ALVAREZ, EVA", 2);
    add(2002, 999, 12, "BRAVO, LUIS", 1);  // a coverage no record holds
    add(2003, 27, 14, "CORREA, ANA", 1);   // another centre
    add(2004, 27, 12, "DUARTE, JOSE", 3);

    open.take(file(rec::AliasPacientes()));
    // SelectRecord opens the picker as a pick, which is what shows the Select button.
    GlobalRequest = glo::SelectRecord;
    sh::browse::BrowseLogic picker(patientPicker());
    picker.setPageSize(10);
    picker.open();
    picker.windowOpened();
    auto listed = [&] {
        std::vector<std::string> rows;
        auto cell = [](const sh::browse::Row& r, int i) {
            const std::string& c = r.cells.at(std::size_t(i));
            const auto from = c.find_first_not_of(' ');
            // Trims the padding on both sides, e.g. "  PAMI " gives from = 2 and length 5 - 2 + 1
            // = 4, so "PAMI"; an all-blank cell becomes empty.
            return from == std::string::npos ? std::string() : c.substr(from, c.find_last_not_of(' ') - from + 1);
        };
        for (const auto& r : picker.rows())
            rows.push_back(cell(r, 1) + "|" + cell(r, 2) + "|" + cell(r, 3) + "|" + cell(r, 4));
        return rows;
    };
    using Rows = std::vector<std::string>;
    // It opens on state 1 for centre 12: ALVAREZ (state 2), DUARTE (state 3) and CORREA (centre
    // 14) are left out, and BRAVO's coverage 999 has no name.
    EXPECT_EQ(listed(), (Rows{"BRAVO, LUIS|999||ACTIVO", "ZAPATA, ROSA|27|PAMI|ACTIVO"}));
    EXPECT_TRUE(picker.visible(sh::browse::Button::Select));
    // Option 2 lists only state 2.
    picker.optionChosen(0, 2);
    EXPECT_EQ(listed(), (Rows{"ALVAREZ, EVA|27|PAMI|DE BAJA"}));
    // Option 3 lists every state of centre 12; state 3 shows as "DESCONOCIDO".
    picker.optionChosen(0, 3);
    EXPECT_EQ(listed(), (Rows{"ALVAREZ, EVA|27|PAMI|DE BAJA", "BRAVO, LUIS|999||ACTIVO", "DUARTE, JOSE|27|PAMI|DESCONOCIDO",
                              "ZAPATA, ROSA|27|PAMI|ACTIVO"}));
    picker.press(sh::browse::Button::Exit);

    // Opened again it starts on the active patients; outside a pick it offers no "Seleccionar".
    GlobalRequest = 0;
    sh::browse::BrowseLogic again(patientPicker());
    again.setPageSize(10);
    again.open();
    again.windowOpened();
    // A fresh picker starts again on the two active patients.
    EXPECT_EQ(again.rows().size(), 2u);
    EXPECT_FALSE(again.visible(sh::browse::Button::Select));
}

// "Histórico de Laboratorio": the period and the patient checked before the protocol
// prints, the names of a pick shown and a cancelled pick clearing the patient.
TEST_F(LabHistory, TheWindowChecksThePeriodAndThePatientBeforePrinting) {
    open.take(file(rec::AliasPacientes()));
    struct Printed {
        short coverage;
        double affiliate;
        std::string letter;
        long period;
    };
    std::vector<Printed> printed;
    bool picks = true;
    const auto& A = rec::AliasPacientes();
    // The first callback records each print the window asks for; the second stands in for the
    // pick: it checks the request, answers completed or cancelled, and on completion loads the
    // fixture's patient into the alias file.
    LabHistoryWindow w([&](short c, double a, const std::string& l, long p) { printed.push_back({c, a, l, p}); },
                       [&] {
                           EXPECT_EQ(GlobalRequest, glo::SelectRecord);
                           GlobalResponse = picks ? glo::RequestCompleted : glo::RequestCancelled;
                           if (!picks) return;
                           auto& f = rt::fileOf(A);
                           f.rec().clear();
                           f.rec().set(A.CODIGOMUTUAL, 27);
                           f.rec().set(A.NROAFILIADO, rt::Decimal(150123456701LL));
                           f.rec().set(A.CODIGOCENTRO, 12);
                           ASSERT_EQ(f.get(A.KeyMutualAfi), 0);
                       });
    using Focus = LabHistoryWindow::Focus;

    // Printing with no period shows kEnterLabPeriod and moves the focus to the period.
    w.print();
    EXPECT_EQ(station.messages().last().text, kEnterLabPeriod);
    EXPECT_EQ(w.takeFocus(), Focus::Period);

    // A number typed without a pick goes with coverage 0: no such patient.
    w.periodTyped(rt::date(2024, 11, 17));
    // Without a pick the coverage stays 0, so no patient matches and nothing prints.
    w.affiliateTyped(rt::Decimal(150123456701LL));
    w.print();
    EXPECT_EQ(station.messages().last().text, kNotAPatient);
    EXPECT_EQ(w.takeFocus(), Focus::Affiliate);
    EXPECT_TRUE(printed.empty());

    w.lookup();
    EXPECT_EQ(w.patientName(), "ZAPATA, ROSA");
    EXPECT_EQ(w.coverageName(), "PAMI");
    w.print();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].coverage, 27);
    EXPECT_DOUBLE_EQ(printed[0].affiliate, 150123456701.0);
    // A period typed as 17 November is stored and printed as 1 November.
    EXPECT_EQ(printed[0].period, rt::date(2024, 11, 1)) << "any day of the month prints that month";
    EXPECT_EQ(w.period(), rt::date(2024, 11, 1));

    picks = false;
    // A cancelled pick clears the names, the affiliate and the coverage.
    w.lookup();
    EXPECT_EQ(w.patientName(), std::nullopt);
    EXPECT_EQ(w.coverageName(), std::nullopt);
    EXPECT_EQ(w.affiliate(), rt::Decimal());
    EXPECT_EQ(w.coverage(), 0);
}

}  // namespace
