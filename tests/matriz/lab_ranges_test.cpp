// The laboratory ranges: thirteen fixed rows that are only changed, the question before a
// minimum of 0, the unit written from the study's code, and the static window that closes
// by itself.
#include <gtest/gtest.h>

#include "masters_support.h"
#include "matriz/masters/lab_ranges.h"
#include "records/rangos_laboratorio.h"
#include "runtime/messages/buttons.h"
#include "shared/files/checkopen.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QThread>

#include <QApplication>
#include "matriz/masters/lab_ranges_view.h"
#include "shared/browse/browse_view.h"

namespace lab_ranges_test {

using masters_test::FormSession;
using masters_test::Strings;
using sh::browse::Button;
namespace lab = matriz::lab_ranges;

// The laboratory-ranges file definition. Its KeyCodigo orders records by CODIGO, which `stored`
// relies on.
const rec::RangosLaboratorioFile& R = rec::RangosLaboratorio();

// Seeds thirteen records, codes 1 to 13, each with minimum 1.00, maximum 9.00 and unit "viejo".
// Any value a test reads back as different was therefore written by the form.
class LabRanges : public masters_test::MasterWindows {
protected:
    LabRanges() {
        for (int code = 1; code <= 13; ++code)
            add(R, [&](rt::Record& r) {
                r.set(R.CODIGO, code);
                r.set(R.ESTUDIO, "ESTUDIO " + std::to_string(code));
                r.set(R.VMIN, *rt::Decimal::parse("1.00"));
                r.set(R.VMAX, *rt::Decimal::parse("9.00"));
                r.set(R.UNIDAD, "viejo");
            });
        formDecl = lab::form();
        // Emptied as scripted() does, so each test's form starts like a fresh run of the program.
        formDecl.memory = {};
        // The list's form is the real procedure with its window played by the scripts.
        listDecl = lab::list();
        // lab::rangeForm is called for real, but the window it would show is replaced by running
        // the next queued script on `formDecl`.
        listDecl.form = [this] { lab::rangeForm([this](const sh::browse::FormDecl&) { scripts.run(formDecl); }); };
    }

    // Request 0 and a page of 13 rows, so all seeded records fit on the first page.
    std::unique_ptr<sh::browse::BrowseLogic> list() { return open(listDecl, 0, 13); }
    // The script is queued before the double-click, because the form runs inside key() and pops
    // the script then. Scrolling to the first row and then code - 1 lines down reaches the row of
    // that code; for example, code 3 takes two LineDown steps.
    void edit(sh::browse::BrowseLogic& b, int code, masters_test::FormScript script) {
        scripts.push(std::move(script));
        b.scroll(sh::browse::Scroll::First);
        for (int i = 1; i < code; ++i) b.scroll(sh::browse::Scroll::LineDown);
        b.key(sh::browse::ListKey::DoubleClick);  // acts as "&Cambiar"
    }
    // Index code - 1 is correct only while codes run 1, 2, 3… without gaps in key order. at()
    // throws past the end.
    std::string stored(int code, rt::Fld field) {
        const Strings all = column(R, R.KeyCodigo, field);
        return all.at(code - 1);
    }

    sh::browse::FormDecl formDecl;
    sh::browse::BrowseDecl listDecl;
    masters_test::Scripts scripts;
};

// Both Insert and Delete show "Requerimiento inválido" with the verb in the text and set
// GlobalResponse to RequestCancelled. The file and the page still hold 13 rows afterwards.
TEST_F(LabRanges, InsertAndDeleteAreRefusedAndTheRowsStay) {
    auto b = list();
    EXPECT_FALSE(b->visible(Button::Select));
    for (auto [button, verb] : {std::pair{Button::Insert, "agregar"}, {Button::Delete, "borrar"}}) {
        SCOPED_TRACE(verb);
        b->press(button);
        EXPECT_EQ(st.messages().last().title, "Requerimiento inválido");
        EXPECT_NE(st.messages().last().text.find(verb), std::string::npos);
        EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    }
    EXPECT_EQ(column(R, R.KeyCodigo, R.CODIGO).size(), 13u);
    EXPECT_EQ(b->rows().size(), 13u);
}

// The first Aceptar with a minimum of 0 asks the question. Answering No keeps the form open and
// leaves the stored 1.00. The second Aceptar, answered Yes, closes the form and stores 0.00.
// Exactly two messages are shown: the two questions.
TEST_F(LabRanges, MinimumOfZeroAsksAndNoKeepsTheFormOpen) {
    auto b = list();
    edit(*b, 2, [this](FormSession& s) {
        s.record().set(R.VMIN, rt::Decimal());
        st.messages().answer(rt::ButtonNo);
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        const auto& asked = st.messages().last();
        EXPECT_EQ(asked.title, "ATENCIÓN !!");
        EXPECT_EQ(asked.text, lab::kZeroMinimumQuestion);
        EXPECT_EQ(asked.icon, rt::Icon::Exclamation);
        EXPECT_EQ(asked.buttons, rt::ButtonYes | rt::ButtonNo);
        EXPECT_EQ(asked.defaultButton, rt::ButtonYes);
        EXPECT_EQ(asked.captions.substr(0, 6), "OK,Si,");
        EXPECT_TRUE(asked.beeped);
        // The question's custom captions do not stay behind: the global button captions are back
        // to their defaults.
        EXPECT_EQ(rt::buttonCaptions(), rt::kDefaultButtonCaptions);
        EXPECT_EQ(stored(2, R.VMIN), "1.00");

        st.messages().answer(rt::ButtonYes);
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    EXPECT_EQ(stored(2, R.VMIN), "0.00");
    EXPECT_EQ(st.messages().shown().size(), 2u);
}

// No question is asked for a minimum above the maximum, a maximum of 0, or negative values. Only a
// minimum of exactly zero asks. `code` rises by one per case, so each case edits its own row from
// 1 to 4.
TEST_F(LabRanges, OtherValuesAreSavedAsEnteredWithoutAQuestion) {
    struct Case {
        const char* minimum;
        const char* maximum;
    };
    auto b = list();
    int code = 0;
    for (const Case& c : {Case{"0.01", "15.00"}, Case{"40.00", "2.00"}, Case{"5.00", "0.00"}, Case{"-3.50", "-1.00"}}) {
        SCOPED_TRACE(c.minimum);
        ++code;
        edit(*b, code, [&](FormSession& s) {
            s.record().set(R.VMIN, *rt::Decimal::parse(c.minimum));
            s.record().set(R.VMAX, *rt::Decimal::parse(c.maximum));
            s.ok();
            EXPECT_TRUE(s.windowClosed());
        });
        EXPECT_EQ(stored(code, R.VMIN), c.minimum);
        EXPECT_EQ(stored(code, R.VMAX), c.maximum);
    }
    EXPECT_TRUE(st.messages().shown().empty());
}

TEST_F(LabRanges, SavingWritesTheUnitOfTheStudysCode) {
    // Code 14 becomes a fourteenth record, one past the 13-row page. It has no unit of its own in
    // unitOf, and its "propia" must survive a save.
    add(R, [](rt::Record& r) {
        r.set(R.CODIGO, 14);
        r.set(R.UNIDAD, "propia");
    });
    auto b = list();
    const std::pair<int, const char*> cases[] = {{12, "UI/mes"}, {11, "ml/día"}, {13, "gr/%"}, {1, "mg/dl."}};
    for (auto [code, unit] : cases) {
        SCOPED_TRACE(code);
        // Nothing typed: the unit alone makes the row differ, and it is written.
        edit(*b, code, [](FormSession& s) { s.ok(); });
        EXPECT_EQ(stored(code, R.UNIDAD), unit);
    }
    EXPECT_EQ(stored(5, R.UNIDAD), "viejo");
    EXPECT_FALSE(lab::unitOf(14));
    b.reset();
    // A new list. Scroll::Last reaches code 14, which lies beyond the first page.
    b = list();
    b->scroll(sh::browse::Scroll::Last);
    scripts.push([](FormSession& f) { f.ok(); });
    b->key(sh::browse::ListKey::DoubleClick);
    EXPECT_EQ(stored(14, R.UNIDAD), "propia");
}

// Field 0 (the code) and field 4 (the unit) are disabled, and field 2 is enabled. Cancel writes
// nothing, so the unit stays "viejo".
TEST_F(LabRanges, FormShowsTheCodeAndUnitWithoutEditingThem) {
    auto b = list();
    edit(*b, 3, [](FormSession& s) {
        EXPECT_EQ(s.logic().caption(), "Modificando Registro");
        EXPECT_FALSE(s.logic().fieldEnabled(0));
        EXPECT_FALSE(s.logic().fieldEnabled(4));
        EXPECT_TRUE(s.logic().fieldEnabled(2));
        s.cancel();
    });
    EXPECT_EQ(stored(3, R.UNIDAD), "viejo");
}

// ---- windows ----------------------------------------------------------------------------

TEST_F(LabRanges, StaticWindowShowsTheFixedTableAndClosesByItself) {
    // The offscreen application must exist before any widget is built.
    masters_test::application();
    EXPECT_EQ(lab::kStaticWindowMs, 30000);
    lab::StaticRangesWindow w(20);
    Strings texts;
    for (auto* l : w.findChildren<QLabel*>()) texts.push_back(l->text().toStdString());
    // One title, four column headings and thirteen rows of four cells: 1 + 4 + 52 = 57 labels,
    // read in the order findChildren returns them.
    ASSERT_EQ(texts.size(), 1u + 4u + 13u * 4u);
    EXPECT_EQ(texts[0], "RANGO DE RESULTADOS CONSIDERADO:");
    EXPECT_EQ((Strings{texts[1], texts[2], texts[3], texts[4]}),
              (Strings{"ESTUDIO", "MÍNIMO", "MÁXIMO", "UNIDAD DE MEDIDA"}));
    EXPECT_EQ((Strings{texts[5], texts[6], texts[7], texts[8]}), (Strings{"CREATININA:", "0.50", "20", "mg/dl."}));
    // Row n starts at index 5 + (n - 1) * 4. Index 49 is therefore the twelfth row.
    EXPECT_EQ((Strings{texts[49], texts[50], texts[51], texts[52]}), (Strings{"EPO", "0", "15", "unidades por mes."}));
    w.show();
    // Pumps events up to 400 times, for up to 5 ms each plus a 1 ms sleep. It stops as soon as the
    // window reports it has closed itself.
    for (int i = 0; i < 400 && !w.hasClosed(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    EXPECT_TRUE(w.hasClosed());
}

TEST_F(LabRanges, ListHeadsTheMinimumAndMaximumWithResultados) {
    // -1 makes the width check fail if no "Resultados" label is found.
    int headingWidth = -1, columnsWidth = 0;
    bool shown = false;
    masters_test::onFirstWindow(matriz::ABMRANGOSLAB, [&](rt::ProcedureWindow& w) {
        auto* view = qobject_cast<sh::browse::BrowseView*>(&w);
        ASSERT_TRUE(view);
        const QHeaderView* header = view->list()->horizontalHeader();
        EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), "Mínimo");
        EXPECT_EQ(header->model()->headerData(2, Qt::Horizontal).toString(), "Máximo");
        columnsWidth = header->sectionSize(1) + header->sectionSize(2);
        for (auto* l : w.findChildren<QLabel*>())
            if (l->text() == "Resultados") {
                shown = l->isVisible();
                headingWidth = l->width();
            }
        // Closing the window lets the list procedure return, so onFirstWindow can finish.
        w.close();
    });
    EXPECT_TRUE(shown);
    // The heading spans the Mínimo and Máximo columns, so its width must equal the sum of their
    // two section sizes.
    EXPECT_EQ(headingWidth, columnsWidth);  // over its two columns
}

TEST_F(LabRanges, WindowsOpenWithTheirCaptionsAndTheRequirementInATextBox) {
    EXPECT_EQ(masters_test::captionOf(matriz::ABMRANGOSLAB), "Rangos de Laboratorio");

    // Record 3 is fetched by KeyCodigo into the file's current record. EXIGENCIA is then set only
    // in memory, so the form can show only that in-memory text.
    auto& f = st.file(R);
    sh::OpenFiles held{&f};
    f.rec().clear();
    f.rec().set(R.CODIGO, 3);
    ASSERT_EQ(f.get(R.KeyCodigo), 0);
    f.rec().set(R.EXIGENCIA, "Mensual, antes de la sesion");
    // ChangeRecord is what gives the form the "Modificando Registro" caption.
    GlobalRequest = glo::ChangeRecord;
    std::string caption, requirement;
    masters_test::onFirstWindow(matriz::UPRANGOSLAB, [&](rt::ProcedureWindow& w) {
        caption = w.windowTitle().toStdString();
        for (auto* box : w.findChildren<QPlainTextEdit*>()) requirement = box->toPlainText().toStdString();
        w.close();
    });
    EXPECT_EQ(caption, "Modificando Registro");
    EXPECT_EQ(requirement, "Mensual, antes de la sesion");
}

}  // namespace lab_ranges_test
