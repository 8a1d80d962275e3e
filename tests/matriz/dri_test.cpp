// The blank admission register: printed once however many patients drive it, nothing at
// all without patients, no patient's data on it, its pages as the golden listing and its
// PDF read back.
#include <gtest/gtest.h>

#include <regex>

#include "help_texts_support.h"
#include "masters_support.h"
#include "matriz/masters/dri.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"
#include "shared/reports/display_strings.h"
// Qt after the storage headers.
#include "masters_qt.h"

namespace dri_test {
namespace {

using helptexts_test::expectGolden;
using helptexts_test::pdfText;
using masters_test::Strings;
namespace dri = matriz::dri;

// Receives the finished report in place of a window or printer. It counts preview and print calls
// and keeps the document handed to either, so a test can read the pages afterwards.
struct Output : sh::ReportOutput {
    int previews = 0;
    int prints = 0;
    rt::report::Document pages;
    int preview(const rt::report::Document& p, int&) override {
        ++previews;
        // Overwritten on every call, so after a run it holds only the last document handed over.
        pages = p;
        // The fixed 2 goes back to the run unchanged, and the int& argument is left untouched.
        return 2;
    }
    void print(const rt::report::Document& p, int) override {
        ++prints;
        pages = p;
    }
};

// Records every percentage the run reports, in order, so a test can check that the last one
// reached 100.
struct View : sh::ProgressView {
    std::vector<int> shown;
    void showPercent(int percent, const std::string&) override { shown.push_back(percent); }
    void close() override {}
};

class DriForm : public masters_test::MasterWindows {
protected:
    void SetUp() override { masters_test::application(); }

    // Fills Pacientes with `count` records numbered 1 to count, each named "PACIENTE NUMERO n".
    // The blank-form tests look for those names to prove that no patient data reached the pages.
    // Both the storage logout before the adds and the commit after them must return 0.
    void patients(int count) {
        auto& f = st.file(rec::Pacientes());
        sh::OpenFiles held{&f};
        ASSERT_EQ(st.storage().logout(1, {&f}), 0);
        for (int i = 1; i <= count; ++i) {
            // Cleared first so that no field of the previous patient carries over into the next
            // one.
            f.rec().clear();
            f.rec().set(rec::Pacientes().NROAFILIADO, i);
            f.rec().set(rec::Pacientes().NOMBRE, "PACIENTE NUMERO " + std::to_string(i));
            ASSERT_EQ(f.add(), 0);
        }
        ASSERT_EQ(st.storage().commit(), 0);
    }

    // Runs the report with the preview question answered `answer`.
    void run(int answer) {
        // Queued before the run starts, so the preview question finds its answer already waiting.
        st.messages().answer(answer);
        // The display strings come from a file name that no test creates, with the preview title
        // and question given alongside.
        sh::ReportRun run(
            report, report.layout(), output, st.messages(),
            sh::loadDisplayStrings("NOSUCH.INI", "", "Vista Previa", "Desea una vista previa del reporte ?"));
        run.setView(&view);
        // The run must start, be told its window opened, and then tick until reading ends. Each
        // tick reads one batch of records, and `ticks` counts the batches for the 25-per-tick
        // check.
        ASSERT_TRUE(run.start());
        run.windowOpened();
        while (!run.readingEnded()) {
            run.tick();
            ++ticks;
        }
        // Taken before finish(), while the run still holds its count.
        recordsRead = run.recordsRead();
        run.finish();
    }

    // A fixed print date, so every page header can be compared with "14/12/2026".
    dri::DriPrintout report{rt::date(2026, 12, 14)};
    Output output;
    View view;
    int ticks = 0;
    long recordsRead = 0;
};

// The texts of a page, in the order they were placed.
Strings texts(const rt::report::Page& page) {
    // Only TextItem entries are kept; items of any other kind on the page are skipped.
    Strings out;
    for (const auto& item : page.items())
        if (const auto* t = std::get_if<rt::report::TextItem>(&item)) out.push_back(t->text);
    return out;
}

// Reading all 500 patients still yields one preview of three pages, one per band. Each page
// carries the title, the date and its own page number exactly once.
TEST_F(DriForm, FiveHundredPatientsPrintTheFormOnce) {
    patients(500);
    run(rt::ButtonYes);

    EXPECT_EQ(recordsRead, 500) << "the run still reads the whole file";
    // 500 records at 25 per tick gives 500 / 25 = 20 ticks.
    EXPECT_EQ(ticks, 20) << "25 records a tick";
    EXPECT_EQ(view.shown.back(), 100);
    ASSERT_EQ(output.previews, 1);
    ASSERT_EQ(output.pages.pageCount(), 3) << "one page per band";
    for (int p = 0; p < 3; ++p) {
        const Strings t = texts(output.pages.pages()[std::size_t(p)]);
        EXPECT_EQ(std::count(t.begin(), t.end(), "Registro de Ingreso a Diálisis (DRI)"), 1)
            << "header on page " << p + 1;
        EXPECT_EQ(std::count(t.begin(), t.end(), "14/12/2026"), 1);
        // The page number is placed as a blank followed by the number, for example " 2" on the
        // second page.
        EXPECT_EQ(std::count(t.begin(), t.end(), " " + std::to_string(p + 1)), 1) << "page number";
    }
    // Each band once: the first label of each.
    Strings all;
    for (const auto& page : output.pages.pages()) {
        const Strings t = texts(page);
        all.insert(all.end(), t.begin(), t.end());
    }
    // The first label of each band appears exactly once across all pages, so the form was not
    // repeated for each patient read.
    for (const char* once : {"1.-  DATOS DEL PACIENTE", "4- COMORBILIDAD", "12.- RESPONSABLE DE LA INSCRIPCION"})
        EXPECT_EQ(std::count(all.begin(), all.end(), once), 1) << once;
    // Blank: nothing of the patients that drove it.
    for (const auto& t : all) EXPECT_EQ(t.find("PACIENTE NUMERO"), std::string::npos) << t;
}

// With an empty Pacientes file, neither answer sends anything to the output. Each answer leaves
// its own notice as the last message: "Nothing to Preview." after Yes and "Nothing to Print."
// after No.
TEST_F(DriForm, WithoutPatientsNothingPrints) {
    struct Case {
        int answer;
        const char* notice;
    };
    for (const Case c : {Case{rt::ButtonYes, "Nothing to Preview."}, Case{rt::ButtonNo, "Nothing to Print."}}) {
        SCOPED_TRACE(c.notice);
        // A fresh report and Output for each case, so counts from the first case cannot leak into
        // the second.
        dri::DriPrintout fresh(rt::date(2026, 12, 14));
        Output out;
        st.messages().answer(c.answer);
        sh::ReportRun run(
            fresh, fresh.layout(), out, st.messages(),
            sh::loadDisplayStrings("NOSUCH.INI", "", "Vista Previa", "Desea una vista previa del reporte ?"));
        ASSERT_TRUE(run.start());
        run.windowOpened();
        // Finished straight after the window opens, without any ticks.
        run.finish();
        EXPECT_EQ(out.previews + out.prints, 0);
        EXPECT_EQ(st.messages().last().text, c.notice);
    }
}

// One patient is enough to drive the run. The text dump of the pages must match dri_blank.txt byte
// for byte.
TEST_F(DriForm, PagesMatchTheGoldenListing) {
    patients(1);
    run(rt::ButtonYes);
    expectGolden("dri_blank.txt", rt::report::textDump(output.pages));
}

TEST_F(DriForm, ThePdfHoldsTheFormsTitles) {
    patients(3);
    // Answering No takes the print path, so `prints` rather than `previews` must be 1.
    run(rt::ButtonNo);
    ASSERT_EQ(output.prints, 1);
    const std::string text = pdfText(output.pages, st.folder() / "dri.pdf");
    for (const char* expected : {dri::kChamberName,
                                 "Registro de Ingreso a Diálisis (DRI)",
                                 "Paciente:",
                                 "Impreso:",
                                 "14/12/2026",
                                 "Pag.Nro:",
                                 "Nro. de INCUCAI:",
                                 "1.- DATOS DEL PACIENTE",
                                 "2.- TIPO DE DIÁLISIS",
                                 "3.- ETIOLOGÍA DE IRC (Códigos de la SAN)",
                                 "4- COMORBILIDAD",
                                 "5.- CAUSA DE REINGRESO",
                                 "6.- RIESGO INFECTOLÓGICO",
                                 "7.- LABORATORIO Y ESTUDIOS COMPLEMENTARIOS",
                                 "8.- SEROLOGÍA",
                                 "9.- ACCESO VASCULAR UTILIZADO AL INGRESO",
                                 "10.- CAPACIDAD FUNCIONAL DE PACIENTES CON IRCT AL INGRESO A DIÁLISIS",
                                 "11.- ESTÁ INSCRIPTO EN LA LISTA DE ESPERA PARA TRANSPLANTE ?",
                                 "LA PRESENTE SOLICITUD REVISTE A TODOS LOS EFECTOS EL CARACTER DE DECLARACION JURADA",
                                 "12.- RESPONSABLE DE LA INSCRIPCION",
                                 "Catéter Permanente",
                                 "Firma y Sello"}) {
        // pdftotext may join the two blanks after a heading's number into one.
        const std::string pattern = std::regex_replace(std::string(expected), std::regex(R"([.?()\[\]+*])"), R"(\$&)");
        // Runs of blanks become " +", so a heading matches however many blanks pdftotext leaves.
        // For example, "1.- DATOS" is escaped to "1\.- DATOS" and then becomes "1\.- +DATOS".
        const std::regex re(std::regex_replace(pattern, std::regex(" +"), " +"));
        EXPECT_TRUE(std::regex_search(text, re)) << expected;
    }
    // The PDF, like the pages, must hold none of the three patients' names.
    EXPECT_EQ(text.find("PACIENTE NUMERO"), std::string::npos);
}

// Cancelling the menu procedure's preview question leaves GlobalResponse at RequestCancelled.
// Pacientes is never opened, so the question comes before any file is touched.
TEST_F(DriForm, TheMenuProcedureAsksItsPreviewQuestion) {
    patients(1);
    st.messages().answer(rt::ButtonCancel);
    matriz::DRIBLANCO();
    // Exactly one message was shown, so nothing else was shown before or after the question.
    ASSERT_EQ(st.messages().shown().size(), 1u);
    EXPECT_EQ(st.messages().last().text, "Desea una vista previa del reporte ?");
    EXPECT_EQ(st.messages().last().title, "Vista Previa");
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    EXPECT_EQ(st.file(rec::Pacientes()).used, 0) << "no file opened";
}

}  // namespace
}  // namespace dri_test
