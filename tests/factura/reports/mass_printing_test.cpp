// Mass printing of patient documentation: who is listed for a period, what "Imprimir"
// prints and tells, that another station's marked list is left alone and that no write
// transaction is open while the documents print.
#include <gtest/gtest.h>

#include "factura/reports/mass_printing.h"
#include "records/egresos.h"
#include "records/globals.h"
#include "records/hclinicas.h"
#include "records/inf_amb.h"
#include "records/pac_complementos.h"
#include "records/pac_lab.h"
#include "records/pacientes.h"
#include "report_support.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "support/qt_environment.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace reports_test {
namespace {

using namespace factura::reports;

// The period that every list and rule is run for, given as the first day of its month.
const long kPeriod = rt::date(2026, 11, 1);

// The dialog standing with `title`, or null.
QDialog* shownDialog(const char* title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == QString::fromUtf8(title))
            return d;
    return nullptr;
}

// listedForPeriod as a table of state, whether there is a code, the billable flag, the exit month
// and the exit's billed flag, each checked against the period.
TEST(MassPrintingRules, WhoIsListedForAPeriod) {
    struct Case {
        long state;
        bool code;
        long billable, exitMonth, exitBilled;
        bool listed;
    };
    const long before = rt::date(2026, 10, 1), later = rt::date(2026, 12, 1);
    // Among the rows tried, state 1 is listed only with a code and billable. State 2 is listed
    // only with a code and a billed exit in the period's month or later; an earlier, empty or
    // unbilled exit keeps it off. State 3 stays off even with a code and billable.
    const Case cases[] = {
        {1, true, 1, 0, 0, true},       {1, false, 1, 0, 0, false},   {1, true, 0, 0, 0, false},
        {2, true, 0, kPeriod, 1, true}, {2, true, 0, later, 1, true}, {2, true, 0, before, 1, false},
        {2, true, 0, kPeriod, 0, false}, {2, true, 0, 0, 0, false},   {2, false, 0, kPeriod, 1, false},
        {3, true, 1, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listedForPeriod(c.state, c.code, c.billable, c.exitMonth, c.exitBilled, kPeriod), c.listed)
            << c.state << " " << c.code << " " << c.billable << " " << c.exitMonth << " " << c.exitBilled;
}

// Seven patients, one of them at centre 8, cover each rule. Only ACTIVO UNO and EGRESADO EN EL
// PERIODO should be listed, and ACTIVO UNO alone has a clinical history.
class MassPrintingTest : public ReportFolder {
protected:
    void SetUp() override {
        open.take(file(rec::Egresos()));
        open.take(file(rec::HClinicas()));
        open.take(file(rec::PacComplementos()));
        person(801, "ACTIVO UNO", 1, "A-1", 1);
        person(802, "ACTIVO SIN CODIGO", 1, "", 1);
        person(803, "ACTIVO NO FACTURABLE", 1, "A-3", 0);
        person(804, "EGRESADO EN EL PERIODO", 2, "A-4", 0);
        // An exit on the 20th of the period's month counts for the period.
        exit(804, rt::date(2026, 11, 20), 1, 1);
        person(805, "EGRESADO ANTES", 2, "A-5", 0);
        exit(805, rt::date(2026, 10, 3), 1, 1);
        person(806, "EGRESADO OTRO TIPO", 2, "A-6", 0);
        // Exit kind 2 keeps this patient off the list, even though the exit is in the period and
        // billed.
        exit(806, rt::date(2026, 11, 3), 2, 1);
        // Centre 8: left out by centre.
        person(807, "OTRO CENTRO", 1, "A-7", 1, 8);
        history(801);
    }
    // Writes a patient row. Centre and coverage default to the fixture's 7 and 27, so later tests
    // need only name, state, code and billable.
    void person(long affiliate, const std::string& name, long state, const std::string& code, long billable,
                long centre = 7, long coverage = 27) {
        const auto& P = rec::Pacientes();
        auto& f = file(P);
        f.rec().clear();
        f.rec().set(P.CODIGOMUTUAL, coverage);
        f.rec().set(P.NROAFILIADO, affiliate);
        f.rec().set(P.CODIGOCENTRO, centre);
        f.rec().set(P.NOMBRE, name);
        f.rec().set(P.ESTADO, state);
        f.rec().set(P.CODIGOALTA, code);
        f.rec().set(P.FACTURABLE, billable);
        ASSERT_EQ(f.add(), 0);
    }
    // Exits are written for coverage 27 and centre 7, the ones the fixture's patients have.
    void exit(long affiliate, long date, long kind, long billed) {
        const auto& E = rec::Egresos();
        auto& f = file(E);
        f.rec().clear();
        f.rec().set(E.CODIGOMUTUAL, 27);
        f.rec().set(E.NROAFILIADO, affiliate);
        f.rec().set(E.CODIGOCENTRO, 7);
        f.rec().set(E.FECHA, date);
        f.rec().set(E.TIPOEGRESO, kind);
        f.rec().set(E.FACTURAR, billed);
        ASSERT_EQ(f.add(), 0);
    }
    // A clinical history row; the imprimir test prints the history for 801 alone.
    void history(long affiliate) {
        const auto& H = rec::HClinicas();
        auto& f = file(H);
        f.rec().clear();
        f.rec().set(H.CODIGOMUTUAL, 27);
        f.rec().set(H.NROAFILIADO, affiliate);
        f.rec().set(H.CODCENTRO, 7);
        ASSERT_EQ(f.add(), 0);
    }
    // Row names are joined with ";" so that the list's order can be compared as one string.
    static std::string names(const MassPrinting& m) {
        std::string out;
        for (const auto& r : m.rows()) out += r.name + ";";
        return out;
    }
    // Each document one page holding its procedure and patient, so the job shows its order.
    std::vector<std::string> calls;
    // The fake printer checks that each call comes outside a write transaction and from the
    // fixture's coverage and centre. It records "procedure affiliate", as in "DRI 801", and
    // returns one page of that text.
    DocumentPages printer() {
        return [this](Document d, const MassRow& row) {
            EXPECT_FALSE(station.storage().inTransaction()) << "no write transaction while printing";
            EXPECT_EQ(row.coverage, 27);
            EXPECT_EQ(row.centre, 7);
            const std::string tag = std::string(documentProcedure(d)) + " " + row.affiliate.toString();
            calls.push_back(tag);
            rt::report::TextItem text{{0, 0, 0, 40}, tag, {}};
            return rt::report::Document({}, {rt::report::Page({text})});
        };
    }
    // What the job produced: the preview and print counts and the job's pages.
    KeptPages output;
};

// Of the seven patients, two pass the centre, state, code, billable and exit rules, and they are
// listed by name.
TEST_F(MassPrintingTest, TheCentresBillablePatientsOfThePeriodInNameOrder) {
    MassPrinting m(kPeriod, 7);
    EXPECT_EQ(names(m), "ACTIVO UNO;EGRESADO EN EL PERIODO;");
}

// Each stop before printing is tried in turn, followed by two full jobs.
TEST_F(MassPrintingTest, ImprimirChecksThenPrintsWhatEachPatientHasInOneJob) {
    MassPrinting m(kPeriod, 7);
    // DRI unchecked with only the preview on is not a document, so imprimir returns 0 with
    // kNoDocument.
    m.choose(Document::Dri, false);
    m.setPreview(true);
    EXPECT_EQ(m.imprimir(printer(), output), 0);
    EXPECT_EQ(station.messages().last().text, kNoDocument) << "the preview check is no document";

    // A document is now checked, but no patient is marked.
    m.choose(Document::HistoriaClinica, true);
    EXPECT_EQ(m.imprimir(printer(), output), 0);
    EXPECT_EQ(station.messages().last().text, kNoPatient);

    m.markAll(true);
    // The cancel is queued for the reminder question, so nothing is printed or shown.
    station.messages().answer(rt::ButtonCancel);
    EXPECT_EQ(m.imprimir(printer(), output), 0) << "Cancelar at the reminder";
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(output.previews + output.prints, 0);

    const auto shownBefore = station.messages().shown().size();
    // Both patients are marked and both documents checked: 801 gets its history and DRI, 804 only
    // the DRI, 3 in all in one job.
    m.choose(Document::Dri, true);
    EXPECT_EQ(m.imprimir(printer(), output), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"HC 801", "DRI 801", "DRI 804"}));
    EXPECT_EQ(output.previews, 1) << "one job, previewed as asked";
    EXPECT_EQ(output.prints, 0) << "the preview answered: not printed";
    EXPECT_EQ(texts(output.pages), "HC 801\nDRI 801\nDRI 804\n") << "patients by name, documents by check";
    ASSERT_EQ(station.messages().shown().size(), shownBefore + 1) << "only the reminder";
    EXPECT_EQ(station.messages().last().title, "ATENCIÓN !!");

    calls.clear();
    // Without preview the same 3 documents go straight to the printer: previews stays at 1 and
    // prints becomes 1.
    m.setPreview(false);
    EXPECT_EQ(m.imprimir(printer(), output), 3);
    EXPECT_EQ(output.previews, 1);
    EXPECT_EQ(output.prints, 1) << "straight to the printer";
    EXPECT_EQ(output.pages.pageCount(), 3);

    calls.clear();
    // With ACTIVO UNO unticked and DRI unchecked, only EGRESADO EN EL PERIODO and the history are
    // left, and he has none.
    m.toggle(0);  // ACTIVO UNO, the one with a clinical history
    m.choose(Document::Dri, false);
    EXPECT_EQ(m.imprimir(printer(), output), 0);
    EXPECT_EQ(output.prints, 1) << "nothing to print: no job";
    EXPECT_EQ(station.messages().last().text, "NO se hallaron registros de Historias Clínicas");
}

// The documents themselves: each its title, the centre, the patient's identity and every
// value of each of his records, on pages of its own; the admission register filled from him.
TEST_F(MassPrintingTest, EachDocumentCarriesItsTitleTheCentreThePatientAndHisRecords) {
    // The centre and coverage names are what each document's header prints.
    centre(7, "CENTRO DEL OESTE");
    coverage(27, "INSTITUTO DE JUBILADOS");
    {
        const auto& P = rec::Pacientes();  // ACTIVO UNO: a woman on haemodialysis
        auto& f = file(P);
        f.rec().clear();
        f.rec().set(P.CODIGOMUTUAL, 27);
        f.rec().set(P.NROAFILIADO, 801);
        f.rec().set(P.CODIGOCENTRO, 7);
        // The row is fetched by key and then put back. ACTIVO UNO keeps the fixture's fields and
        // gains sex 2, dialysis type 2 and the document number.
        ASSERT_EQ(f.get(P.KeyMutualAfi), 0);
        f.rec().set(P.SEXO, 2);
        f.rec().set(P.TIPODIALISIS, 2);
        f.rec().set(P.NRODOC, "20111222");
        ASSERT_EQ(f.put(), 0);
        const auto& H = rec::HClinicas();
        auto& h = file(H);
        h.rec().clear();
        h.rec().set(H.CODIGOMUTUAL, 27);
        h.rec().set(H.NROAFILIADO, 801);
        h.rec().set(H.CODCENTRO, 7);
        // His history row is fetched the same way and given a date and texts 1 and 3, with text 2
        // left unused.
        ASSERT_EQ(h.get(H.KeyCodigo), 0);
        h.rec().set(H.FECHA, rt::date(2026, 10, 5));
        h.rec().set(H.INFORME, "ANTECEDENTES DE HIPERTENSION");
        h.rec().set(H.INFORME3, "CONTROL MENSUAL SIN NOVEDAD");
        ASSERT_EQ(h.put(), 0);
    }
    const auto& A = rec::InfAmb();
    open.take(file(A));
    // Two environmental reports, on the 1st and the 2nd, each expected once as "Registro 1" and
    // "Registro 2" with its date and text.
    for (const auto& [day, text] : {std::pair{1, "VIVIENDA CON AGUA POTABLE"}, std::pair{2, "SEGUNDA VISITA"}}) {
        auto& a = file(A);
        a.rec().clear();
        a.rec().set(A.CODIGOMUTUAL, 27);
        a.rec().set(A.NROAFILIADO, 801);
        a.rec().set(A.CODIGOCENTRO, 7);
        a.rec().set(A.FECHA, rt::date(2026, 9, day));
        a.rec().set(A.INFORME, text);
        ASSERT_EQ(a.add(), 0);
    }
    const auto& L = rec::PacLab();
    open.take(file(L));
    {
        auto& l = file(L);
        l.rec().clear();
        l.rec().set(L.CODIGOMUTUAL, 27);
        l.rec().set(L.NROAFILIADO, 801);
        l.rec().set(L.CODIGOCENTRO, 7);
        // 812 units at 2 places is 8.12, the value the laboratory page prints.
        l.rec().set(L.CREATININA, rt::Decimal::fromUnits(812, 2));
        ASSERT_EQ(l.add(), 0);
    }
    // The row as the list would hand it: coverage 27, affiliate 801, centre 7 and the name.
    const MassRow row{27, rt::Decimal(801), "", 7, "ACTIVO UNO", "", true};
    const long today = rt::date(2026, 12, 13);
    const struct {
        Document document;
        const char* title;
        std::vector<const char*> values;
    } cases[] = {
        {Document::Ambiental, "Informe Ambiental",
         {"Registro 1", "01/09/2026", "VIVIENDA CON AGUA POTABLE", "Registro 2", "02/09/2026", "SEGUNDA VISITA"}},
        {Document::HistoriaClinica, "Historia Clínica",
         {"05/10/2026", "Informe:", "ANTECEDENTES DE HIPERTENSION", "Informe 3:", "CONTROL MENSUAL SIN NOVEDAD"}},
        {Document::Laboratorio, "Laboratorio", {"Creatinina:", "8.12"}},
    };
    // For each case, the title, centre, patient, coverage with its code, affiliate, document
    // number and the given date must be on the pages. Each value of the case must appear exactly
    // once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const rt::report::Document pages = documentPages(c.document, row, today);
        ASSERT_FALSE(pages.empty());
        const std::string all = texts(pages);
        for (const char* v : {c.title, "CENTRO DEL OESTE", "ACTIVO UNO", "(27) INSTITUTO DE JUBILADOS", "801",
                              "20111222", "13/12/2026"})
            EXPECT_NE(all.find(v), std::string::npos) << v << "\n" << all;
        // Appending "\n" counts each value only where a line ends with it.
        for (const char* v : c.values) EXPECT_EQ(count(all, std::string(v) + "\n"), 1) << v << "\n" << all;
        EXPECT_EQ(count(all, "Informe 2:"), 0) << "an unused text of the history prints nothing";
        // The PDF is written under the document's procedure name.
        const std::string pdf = pdfText(pages, station.folder() / (documentProcedure(c.document) + std::string(".pdf")));
        EXPECT_NE(pdf.find(c.values.back()), std::string::npos) << pdf;
    }

    // The admission register repeats its title on each page and the name in each page header.
    const rt::report::Document dri = documentPages(Document::Dri, row, today);
    const std::string form = texts(dri);
    EXPECT_EQ(count(form, "Registro de Ingreso a Diálisis (DRI)\n"), dri.pageCount());
    EXPECT_EQ(count(form, "\nACTIVO UNO\n"), 1 + dri.pageCount()) << "on the name's line and in every header";
    // The two marks come from the sex 2 and dialysis type 2 written above.
    EXPECT_EQ(count(form, "\nX\n"), 2) << "Femenino and Hemo,Bicarbonato";
    for (const char* v : {"(27) INSTITUTO DE JUBILADOS", "CENTRO DEL OESTE", "20111222", "30-71234567-9"})
        EXPECT_NE(form.find(v), std::string::npos) << v;
    const std::string pdf = pdfText(dri, station.folder() / "dri.pdf");
    EXPECT_NE(pdf.find("ACTIVO UNO"), std::string::npos) << pdf;
}

// A row of coverage 40 and affiliate 999, ticked with TILDE 1, stands for another station's marked
// list. Marking, printing and unmarking here must not change it.
TEST_F(MassPrintingTest, AnotherStationsMarkedListIsLeftAlone) {
    const auto& C = rec::PacComplementos();
    auto& f = file(C);
    f.rec().clear();
    f.rec().set(C.CODIGOMUTUAL, 40);
    f.rec().set(C.NROAFILIADO, 999);
    f.rec().set(C.CODIGOCENTRO, 7);
    f.rec().set(C.NOMBRE, "MARCADO EN OTRA ESTACION");
    f.rec().set(C.TILDE, 1);
    ASSERT_EQ(f.add(), 0);
    MassPrinting m(kPeriod, 7);
    m.markAll(true);
    m.choose(Document::Dri, true);
    m.imprimir(printer(), output);
    m.markAll(false);
    EXPECT_EQ(f.records(), 1);
    // Reading the row back through a cursor shows the tick and the name unchanged.
    rt::FileCursor c(f);
    c.setOrder();
    ASSERT_EQ(c.next(), 0);
    EXPECT_EQ(c.rec().getLong(C.TILDE), 1);
    EXPECT_EQ(c.rec().getString(C.NOMBRE), "MARCADO EN OTRA ESTACION");
}

TEST_F(MassPrintingTest, TypingFindsAPatientByNameOrByCoverageAsTheListIsOrdered) {
    // Two more patients; CAMPOS is of coverage 40, so the coverage order moves him last.
    person(808, "BRAVO", 1, "A-8", 1);
    person(809, "CAMPOS", 1, "A-9", 1, 7, 40);
    MassPrinting m(kPeriod, 7);
    ASSERT_EQ(names(m), "ACTIVO UNO;BRAVO;CAMPOS;EGRESADO EN EL PERIODO;");
    // "b" finds BRAVO at 1. "z" extends the search text to "bz", and CAMPOS at 2 is the first name
    // after it. Once cleared, "ZZ" finds nothing and stays on the last row.
    EXPECT_EQ(m.typed("b"), 1u) << "case does not count";
    EXPECT_EQ(m.typed("z"), 2u) << "BZ: the first name after it";
    m.clearLocator();
    EXPECT_EQ(m.typed("ZZ"), 3u) << "nothing at or after: the last";
    // In the coverage order the typed digits are weighed so that 27 counts as at or after "4".
    // "40" then finds CAMPOS, and "409" falls to the last row.
    m.setOrder(MassPrinting::Order::Coverage);
    ASSERT_EQ(names(m), "ACTIVO UNO;BRAVO;EGRESADO EN EL PERIODO;CAMPOS;");
    EXPECT_EQ(m.typed("4"), 0u) << "the order's locator starts afresh: 27 is at or after 4";
    EXPECT_EQ(m.typed("0"), 3u) << "40";
    EXPECT_EQ(m.typed("9"), 3u) << "409: none, the last";
}

// The name order puts Ñ after O, and typing "ñ" finds ÑANDU where that order placed it.
TEST_F(MassPrintingTest, TypingAnAccentedLetterFindsItsNamesWhereTheOrderPutThem) {
    person(808, "OLMO", 1, "A-8", 1);
    person(809, "ÑANDU", 1, "A-9", 1);
    MassPrinting m(kPeriod, 7);
    ASSERT_EQ(names(m), "ACTIVO UNO;EGRESADO EN EL PERIODO;OLMO;ÑANDU;");
    EXPECT_EQ(m.typed("ñ"), 3u);
    m.clearLocator();
    EXPECT_EQ(m.typed("o"), 2u);
}

// The list as the clerk uses it: the group headings over the patient's and the coverage's
// columns, the space bar ticking the highlighted patient with the tick's icon, and typing
// finding a patient.
TEST_F(MassPrintingTest, TheListTicksWithTheSpaceBarAndFindsWhatIsTyped) {
    GLO::Cuenta = 7;
    testing_support::application("factura_tests");
    bool checked = false;
    // The timer fires once the event loop of the window that IMPRESIONMASIVA opens is running, so
    // the checks see the shown list. With no list, closing every window lets the call return.
    QTimer::singleShot(0, [&] {
        QDialog* window = shownDialog("Impresión Masiva de la Documentación");
        if (!window) {
            ADD_FAILURE() << "no list";
            return QApplication::closeAllWindows();
        }
        QStringList headings;
        for (auto* l : window->findChildren<QLabel*>()) headings << l->text();
        EXPECT_TRUE(headings.contains("Afiliado") && headings.contains("Cobertura"))
            << headings.join(",").toStdString();
        auto* list = window->findChild<QTableWidget*>();
        EXPECT_EQ(list->horizontalHeaderItem(1)->text(), QString::fromUtf8("Número"));
        list->setFocus();
        // Row 1 is EGRESADO EN EL PERIODO in name order; the space bar ticks it with an icon while
        // row 0 stays bare.
        list->selectRow(1);
        const auto press = [list](Qt::Key key, const QString& text) {
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(list, &e);
        };
        press(Qt::Key_Space, " ");
        EXPECT_FALSE(list->item(1, 0)->icon().isNull()) << "ticked";
        EXPECT_TRUE(list->item(0, 0)->icon().isNull());
        // Typing "a" moves the highlight to ACTIVO UNO at row 0.
        press(Qt::Key_A, "a");
        EXPECT_EQ(list->currentRow(), 0);
        press(Qt::Key_Space, " ");
        EXPECT_FALSE(list->item(0, 0)->icon().isNull());
        press(Qt::Key_Space, " ");
        EXPECT_TRUE(list->item(0, 0)->icon().isNull()) << "a second press takes the tick off";
        checked = true;
        // Salir closes the list, so IMPRESIONMASIVA returns and checked can be read.
        for (auto* b : window->findChildren<QPushButton*>())
            if (b->text() == "Salir") b->click();
    });
    IMPRESIONMASIVA(kPeriod);
    EXPECT_TRUE(checked);
}

// The period prompt takes the month as the clerk types it, keys and all, and opens the
// list of that period.
TEST_F(MassPrintingTest, ThePeriodTypedInThePromptOpensTheListOfThatMonth) {
    GLO::Cuenta = 7;
    testing_support::application("factura_tests");
    int listed = -1;
    QTimer::singleShot(0, [&] {
        QDialog* prompt = shownDialog("Periodo de Presentación");
        if (!prompt) {
            ADD_FAILURE() << "no prompt";
            return QApplication::closeAllWindows();
        }
        auto* entry = prompt->findChild<QLineEdit*>();
        entry->setFocus();
        // The period is typed key by key, the slash included, each press carrying only its text
        // with key 0.
        for (const QChar c : QString("11/2026")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(entry, &press);
        }
        // This is queued before Continuar is clicked, so it runs once the list is open. If listed
        // is still -1, no list came up, and every window is closed so that the test can end.
        QTimer::singleShot(0, [&] {
            if (QDialog* list = shownDialog("Impresión Masiva de la Documentación")) {
                listed = list->findChild<QTableWidget*>()->rowCount();
                for (auto* b : list->findChildren<QPushButton*>())
                    if (b->text() == "Salir") b->click();
            }
            if (listed < 0) QApplication::closeAllWindows();
        });
        for (auto* b : prompt->findChildren<QPushButton*>())
            if (b->text() == "Continuar") b->click();
    });
    WINPERIODOIMPMAS();
    // Any message shown during the run fails the test.
    for (const auto& m : station.messages().shown()) ADD_FAILURE() << m.text;
    // The two rows are ACTIVO UNO and EGRESADO EN EL PERIODO, as in the listing test.
    EXPECT_EQ(listed, 2) << "the patients of November 2026";
}

}  // namespace
}  // namespace reports_test
