// The list and form windows in Qt, offscreen: the state the logic decides shows in the
// controls, and keys, clicks and the form's entries reach the logic.
#include <gtest/gtest.h>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "code_table.h"
#include "shared/browse/browse_view.h"
#include "shared/browse/column_groups.h"
#include "shared/browse/form_view.h"
#include "shared/browse/page_list.h"
#include "shared/browse/procedures.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <memory>

#include "runtime/window/popup_menu.h"
#include "support/qt_environment.h"

namespace browse_test {
namespace {

using sh::browse::BrowseLogic;
using sh::browse::BrowseView;
using sh::browse::Button;
using sh::browse::FormView;
using Strings = std::vector<std::string>;

// Window tests need a QApplication before any widget is built, so SetUp and the column-group test
// call this first.
QApplication& app() { return testing_support::application("shared_tests"); }

using testing_support::whenOpen;

// Events are pumped until the window reports it has opened. It gives up after 100 rounds, so a
// window that never opens fails in the checks that follow instead of hanging.
void waitOpened(rt::ProcedureWindow& w) {
    for (int i = 0; i < 100 && !w.hasOpened(); ++i) QApplication::processEvents();
}

// The key is delivered synchronously, so its effect is visible on the next line. The text carries
// the character typed, such as "a" for Key_A, which the locators and entries read.
void press(QWidget* w, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &e);
}

// A row of -1 clicks at (5,5) in the viewport, where an empty list still takes the click.
// Otherwise it clicks the centre of the row's first cell. The event goes to the viewport, where a
// table receives mouse input.
void mouse(QTableWidget* list, QEvent::Type type, int row, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at = row >= 0 ? QPointF(list->visualItemRect(list->item(row, 0)).center()) : QPointF(5, 5);
    QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &e);
}

// TearDown clears the popup answerer so that an answer scripted by one test cannot choose items in
// the next test's menus.
class Windows : public CodeTable {
protected:
    void SetUp() override { app(); }
    void TearDown() override { rt::setPopupAnswerer({}); }

    std::unique_ptr<BrowseView> show(long request = 0) {
        // The request is set before the logic opens, so the list opens in that mode. For example,
        // SelectRecord shows the Select button.
        GlobalRequest = request;
        auto logic = std::make_unique<BrowseLogic>(browse);
        logic->open();
        auto view = std::make_unique<BrowseView>(std::move(logic));
        view->show();
        waitOpened(*view);
        return view;
    }
    // `d` opened on a stored record, to change it.
    std::unique_ptr<FormView> openToChange(const sh::browse::FormDecl& d) {
        // Record 3 is stored and then read by KeyCodigo into the buffer before the form opens on
        // it. A failed read or a refused opening gives nullptr, and callers assert on that.
        add(3, "AS");
        f.rec().clear();
        f.rec().set(C.CODIGO, 3);
        GlobalRequest = glo::ChangeRecord;
        auto logic = std::make_unique<sh::browse::FormLogic>(d);
        if (f.get(C.KeyCodigo) != 0 || !logic->open()) return nullptr;
        auto view = std::make_unique<FormView>(std::move(logic));
        view->show();
        waitOpened(*view);
        // One more round lets the layout settle after opening, so widths read by the tests are
        // final.
        QApplication::processEvents();
        return view;
    }
    static std::string cell(BrowseView& v, int row, int column) {
        auto* item = v.list()->item(row, column);
        // A missing item reads as "". Only trailing padding is trimmed, so a right-aligned code
        // keeps its leading space: " 1" for code 1 under "@n2b".
        std::string s = item ? item->text().toStdString() : "";
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    static int selectedRow(BrowseView& v) {
        const auto rows = v.list()->selectionModel()->selectedRows();
        // The first selected row is returned, or -1 when nothing is selected.
        return rows.isEmpty() ? -1 : rows.front().row();
    }
};

TEST_F(Windows, EmptyListShowsOnlyInsertAndTheInsertKeyStillAdds) {
    auto view = show();
    EXPECT_EQ(view->list()->rowCount(), 0);
    EXPECT_TRUE(view->button(Button::Insert)->isEnabled());
    EXPECT_FALSE(view->button(Button::Change)->isEnabled());
    EXPECT_FALSE(view->button(Button::Delete)->isEnabled());
    EXPECT_FALSE(view->button(Button::Select)->isVisibleTo(view.get()));
    EXPECT_FALSE(view->locatorEntry()->isEnabled());

    std::vector<rt::MenuItem> offered;
    rt::setPopupAnswerer([&](const std::vector<rt::MenuItem>& items) {
        offered = items;
        return 2;  // a greyed item: nothing happens
    });
    mouse(view->list(), QEvent::MouseButtonPress, -1, Qt::RightButton);
    // The menu is offered even on an empty list, but only Agregar is enabled in it. Choosing a
    // greyed item calls no form.
    ASSERT_EQ(offered.size(), 5u);
    Strings enabled;
    for (const auto& i : offered)
        if (i.enabled) enabled.push_back(i.text);
    EXPECT_EQ(enabled, Strings{"&Agregar"});
    EXPECT_EQ(formCalls(), 0);

    // The queued script fills TEXTO and accepts. The Insert key then runs one form call, and the
    // new record shows as the only row, numbered 1 and selected.
    nextForm([](FormSession& s) {
        s.record().set(codes().TEXTO, "DNI");
        s.ok();
    });
    press(view->list(), Qt::Key_Insert);
    EXPECT_EQ(formCalls(), 1);
    ASSERT_EQ(view->list()->rowCount(), 1);
    EXPECT_EQ(cell(*view, 0, 0), " 1");
    EXPECT_EQ(cell(*view, 0, 1), "DNI");
    EXPECT_TRUE(view->button(Button::Change)->isEnabled());
    EXPECT_EQ(selectedRow(*view), 0);
}

TEST_F(Windows, ShortListHasNoScrollBarAndTypingLocates) {
    // Codes are numbered from the stored count, so the three records get codes 1, 2 and 3.
    for (const char* t : {"Aa", "Ab", "abc"}) add(int(stored().size()) + 1, t);
    browse.orders[0].locator.kind = sh::browse::LocatorKind::Typed;
    auto view = show();
    // A page deeper than three rows holds the whole list, which is why no scroll bar is shown.
    ASSERT_GT(view->visibleRows(), 3);
    EXPECT_FALSE(view->scrollBar()->isVisibleTo(view.get()));
    EXPECT_EQ(view->scrollBar()->value(), 0);
    press(view->list(), Qt::Key_A, "a");
    press(view->list(), Qt::Key_B, "b");
    // The whole list fits: the page is completed upwards around the located record.
    EXPECT_EQ(selectedRow(*view), 1);
    EXPECT_EQ(cell(*view, 1, 1), "Ab");
    // Backspace shortens the typed text from "ab" to "a", and the locator moves back to "Aa".
    press(view->list(), Qt::Key_Backspace);
    EXPECT_EQ(cell(*view, selectedRow(*view), 1), "Aa");
    press(view->list(), Qt::Key_Down);
    EXPECT_EQ(cell(*view, selectedRow(*view), 1), "Ab");
    EXPECT_FALSE(view->scrollBar()->isVisibleTo(view.get()));
    EXPECT_EQ(view->scrollBar()->value(), 0);
}

TEST_F(Windows, FullPageShowsTheScrollBarAndPagesThroughIt) {
    // The 60 texts are zero-padded (t01 to t60) so that text order matches code order.
    for (int i = 1; i <= 60; ++i) add(i, "t" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    auto view = show();
    const int page = view->visibleRows();
    ASSERT_LT(page, 30);
    EXPECT_EQ(view->list()->rowCount(), page);
    EXPECT_TRUE(view->scrollBar()->isVisibleTo(view.get()));
    press(view->list(), Qt::Key_PageDown);
    // With a page of 20 rows, PageDown brings "t21" to the top row.
    EXPECT_EQ(cell(*view, 0, 1), "t" + std::string(page + 1 < 10 ? "0" : "") + std::to_string(page + 1));
    EXPECT_EQ(view->scrollBar()->value(), 50);
    // Dragging to the maximum shows the last page, with t60 in its bottom row and selected.
    view->scrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(cell(*view, page - 1, 1), "t60");
    EXPECT_EQ(selectedRow(*view), page - 1);
    // The locator entry positions the list on its value.
    view->locatorEntry()->setText("t30");
    press(view->locatorEntry(), Qt::Key_Return, "\r");
    EXPECT_EQ(cell(*view, selectedRow(*view), 1), "t30");
}

TEST_F(Windows, InsertThroughTheFormWindowAndCloseBoxLeavesNothing) {
    // The list now opens the real form window instead of the scripted session. Each whenOpen
    // callback acts inside the window opened by the next click.
    browse.form = [this] { sh::browse::runForm(form); };
    auto view = show();
    whenOpen<FormView>([](FormView& f) {
        EXPECT_EQ(f.windowTitle(), "Agregando Registro");
        EXPECT_EQ(f.entry(1)->text(), "1");  // numbered at opening
        f.entry(0)->setText("DNI");
        f.okButton()->click();
    });
    view->button(Button::Insert)->click();
    EXPECT_EQ(stored(), Strings{"DNI"});
    EXPECT_EQ(cell(*view, 0, 1), "DNI");

    whenOpen<FormView>([](FormView& f) {
        f.entry(0)->setText("LE");
        f.close();  // asks warning 33; its default, No, lets it close
    });
    view->button(Button::Insert)->click();
    // Closing the changed form through its close box records the cancellation, and nothing is
    // stored.
    EXPECT_EQ(titles().back(), "Actualización cancelada");
    EXPECT_EQ(stored(), Strings{"DNI"});
    EXPECT_EQ(view->list()->rowCount(), 1);

    // Too long for the picture: the entry takes no more than the field holds.
    whenOpen<FormView>([](FormView& f) {
        f.entry(0)->setText("PASAPORTE-LARGO");
        EXPECT_EQ(f.entry(0)->text(), "PASAPORTE-");
        // Full, it refuses one more letter, and still takes the keys that remove one.
        f.entry(0)->setCursorPosition(0);
        press(f.entry(0), Qt::Key_X, "X");
        EXPECT_EQ(f.entry(0)->text(), "PASAPORTE-");
        // With the cursor at 0, Delete removes the leading 'P' and leaves room for one more
        // letter.
        press(f.entry(0), Qt::Key_Delete, QString(QChar(0x7F)));
        EXPECT_EQ(f.entry(0)->text(), "ASAPORTE-");
        f.cancelButton()->click();
    });
    // The answer is set before the click, so the question asked when the changed form is cancelled
    // finds it. No leaves DNI as the only record.
    st.messages().answer(rt::ButtonNo);
    view->button(Button::Insert)->click();
    EXPECT_EQ(stored(), Strings{"DNI"});
}

TEST_F(Windows, AnEntryRefusesWhatItsPictureCannotHoldAndEnterPressesAceptar) {
    browse.form = [this] { sh::browse::runForm(form); };
    auto view = show();
    whenOpen<FormView>([this](FormView& f) {
        f.entry(0)->setText("DNI");
        // "1a" cannot be held by the numeric "@n2b" picture of the code field.
        f.entry(1)->setText("1a");
        const int beeps = st.messages().beeps();
        press(f.entry(0), Qt::Key_Return, "\r");
        EXPECT_FALSE(f.hasClosed());
        EXPECT_EQ(st.messages().beeps(), beeps + 1);
        EXPECT_EQ(f.entry(1)->text(), "1a") << "kept as typed, never changed in silence";
        EXPECT_EQ(f.entry(1)->selectedText(), "1a");
        f.entry(1)->setText("7");
        // A valid code lets Return accept. The form may still be closing or already closed when
        // the check runs, so either state passes.
        press(f.entry(1), Qt::Key_Return, "\r");
        EXPECT_TRUE(f.hasClosed() || f.logic().wantsClose());
    });
    view->button(Button::Insert)->click();
    EXPECT_EQ(stored(), Strings{"DNI"});
    // The typed 7 replaces the number 1 given at opening.
    EXPECT_EQ(storedCodes(), std::vector<int>{7});
}

TEST_F(Windows, ALongTextIsTypedIntoAMultiLineBox) {
    // The file is declared inside the test with a 5000-character text, so its "@s5000" picture
    // gets a multi-line box and the numeric field gets none.
    static const struct Notes : rt::FileDef {
        Notes() : FileDef("Notas", "NOT") {}
        rt::Fld CODIGO = shortField("CODIGO");
        rt::Fld TEXTO = stringField("TEXTO", 5000);
        rt::Key KeyCodigo = key("KeyCodigo", {CODIGO});
    } notes;
    rt::DataFile& file = st.file(notes);
    // The file is held open through both windows and released at the end.
    sh::OpenFiles open{&file};
    sh::browse::FormDecl decl;
    decl.file = &notes;
    decl.fields = {sh::browse::FormField{"Texto:", notes.TEXTO, "@s5000"},
                   sh::browse::FormField{"Codigo:", notes.CODIGO, "@n2b"}};
    bool editable = true;
    // The condition reads `editable` by reference, so clearing it before the second window
    // disables the box.
    decl.fields[0].enabledIf = [&editable](const sh::browse::FormLogic&) { return editable; };
    auto view = [&] {
        // Each window starts from a fresh buffer holding two lines.
        file.rec().clear();
        file.rec().set(notes.TEXTO, "primera línea\nsegunda");
        auto logic = std::make_unique<sh::browse::FormLogic>(decl);
        GlobalRequest = glo::ChangeRecord;
        EXPECT_TRUE(logic->open());
        auto f = std::make_unique<FormView>(std::move(logic));
        f->show();
        waitOpened(*f);
        return f;
    };
    {
        auto f = view();
        auto* memo = f->controls(0).memo;
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(f->controls(1).memo, nullptr);
        EXPECT_EQ(memo->toPlainText(), "primera línea\nsegunda");
        // The field holds 5000 characters: 4990 x's plus the newline make 4991, leaving room for 9
        // more, "fin de la". The typed text reaches the record at once, without OK.
        memo->setPlainText(QString(4990, 'x') + "\nfin de la respuesta");
        EXPECT_EQ(f->logic().record().getString(notes.TEXTO), std::string(4990, 'x') + "\nfin de la");
        f->cancelButton()->click();
        QApplication::processEvents();
    }
    editable = false;
    {
        auto f = view();
        EXPECT_FALSE(f->controls(0).memo->isEnabled());
        f->cancelButton()->click();
        QApplication::processEvents();
    }
    open.release();
}

TEST_F(Windows, ChangedByAnotherStationShowsTheirsAndCtrlQuoteRestoresOurs) {
    add(1, "DNI");
    add(2, "LE");
    browse.form = [this] { sh::browse::runForm(form); };
    auto view = show();
    // Rows are in text order, DNI then LE, so the click selects LE, which has code 2.
    mouse(view->list(), QEvent::MouseButtonPress, 1);
    ASSERT_EQ(cell(*view, selectedRow(*view), 1), "LE");
    whenOpen<FormView>([this](FormView& f) {
        EXPECT_EQ(f.windowTitle(), "Modificando Registro");
        f.entry(0)->setText("LEN");
        // A second Storage on the same folder plays another station: it writes LIB into record 2
        // between the form's reading and its saving.
        rt::Storage other(st.folder());
        rt::DataFile& theirs = other.file(codes());
        ASSERT_EQ(theirs.open(), 0);
        theirs.rec().set(C.CODIGO, 2);
        ASSERT_EQ(theirs.get(C.KeyCodigo), 0);
        theirs.rec().set(C.TEXTO, "LIB");
        ASSERT_EQ(theirs.put(), 0);
        ASSERT_EQ(theirs.close(), 0);
        // The update rule meets RecordChangedByAnotherStation, warns and rereads, so the form
        // stays open and shows the other station's text.
        f.okButton()->click();
        EXPECT_EQ(st.messages().last().title, "Registro no actualizado");
        EXPECT_FALSE(f.hasClosed());
        EXPECT_EQ(f.entry(0)->text(), "LIB");
        // Ctrl+' brings back what this form had typed, and the second OK saves it over theirs.
        press(f.entry(0), Qt::Key_Apostrophe, "'", Qt::ControlModifier);
        EXPECT_EQ(f.entry(0)->text(), "LEN");
        f.okButton()->click();
    });
    // Ctrl+Return on the selected row opens the form to change it. The callback above runs inside
    // that window, so the whole exchange is over when the press returns.
    press(view->list(), Qt::Key_Return, "\r", Qt::ControlModifier);
    EXPECT_EQ(stored(), (Strings{"DNI", "LEN"}));
    EXPECT_EQ(cell(*view, selectedRow(*view), 1), "LEN");
}

TEST_F(Windows, LookupCalledModallyAnswersWithTheDoubleClickedRecord) {
    add(1, "DNI");
    add(2, "LE");
    add(3, "LC");
    // The buffer is cleared so that whatever it holds afterwards can only come from the lookup's
    // answer.
    f.rec().clear();
    whenOpen<BrowseView>([](BrowseView& v) {
        EXPECT_TRUE(v.button(Button::Select)->isVisible());
        mouse(v.list(), QEvent::MouseButtonDblClick, 2);  // DNI, LC, LE
    });
    // Under SelectRecord, runBrowse runs the list modally. The double click on row 2, which is LE
    // in text order, closes it and leaves that record in the buffer.
    GlobalRequest = glo::SelectRecord;
    sh::browse::runBrowse(browse);
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
    EXPECT_EQ(f.rec().getString(C.TEXTO), "LE");
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 2);
}

// A text longer than its column widens it, and the window makes room for it; a list that
// keeps its columns narrow (the billing window's) shows it whole when pointed at instead.
TEST_F(Windows, ALongTextWidensItsColumnUnlessTheListKeepsItsColumnsNarrow) {
    const std::string update = "ACTUALIZACIÓN COBERTURAS 5701/5702/5704 - VIG. 08/26 (SALTA)";
    // The added column computes its cell text from the record rather than reading a field. It is
    // declared under "@s100" with a width of 300.
    browse.columns.push_back(
        sh::browse::Column{"Concepto", {}, [update](const rt::Record&) { return update; }, "@s100", 300});
    add(1, "DNI");
    auto v = show();
    QApplication::processEvents();
    QTableWidget* list = v->list();
    const int text = list->fontMetrics().horizontalAdvance(QString::fromStdString(update));
    // The cell's margins and grid line, as the style draws them, come off the column.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 1;
    EXPECT_GE(list->columnWidth(2) - margins, text);
    EXPECT_TRUE(list->item(0, 2)->toolTip().isEmpty());
    EXPECT_GE(list->viewport()->width(), sh::browse::columnsWidth(list)) << "every column in sight";

    // A bare table given widths through setColumnWidths with 24 keeps the long column narrower
    // than its text. Filled by showPage from the open view's logic, the clipped cell carries the
    // whole text as its tooltip.
    QTableWidget narrow;
    narrow.setColumnCount(3);
    sh::browse::setColumnWidths(&narrow, browse.columns, 24);
    EXPECT_FALSE(sh::browse::showPage(&narrow, v->logic()));
    EXPECT_LT(narrow.columnWidth(2), text);
    EXPECT_EQ(narrow.item(0, 2)->toolTip().toStdString(), update);
}

// The name beside a looked-up field is read whole, however long: its column and the
// window make room for it.
TEST_F(Windows, ALongNameBesideALookedUpFieldIsReadWhole) {
    const std::string name = "ASOCIACIÓN REGIONAL DE DIÁLISIS Y TRASPLANTE DEL NOROESTE ARGENTINO";
    sh::browse::FormDecl d = form;
    d.fields[1].lookup = sh::browse::Lookup{&C, C.KeyCodigo, C.CODIGO, C.TEXTO, [] { GlobalResponse = 2; }};
    // The name is given only for a record with a nonzero code. Record 3, opened by openToChange,
    // has one, so the label shows from the opening.
    d.fields[1].lookup->describe = [name](const rt::Record& r) {
        return r.getLong(codes().CODIGO) ? std::optional(name) : std::nullopt;
    };
    auto view = openToChange(d);
    ASSERT_TRUE(view);
    QLabel* beside = view->description(1);
    ASSERT_TRUE(beside->isVisible());
    EXPECT_EQ(beside->text().toStdString(), name);
    EXPECT_GE(beside->width(), beside->sizeHint().width());
    view->close();
}

// A name that appears once the form is open (a code chosen, the window shown again) widens
// the window: the entries keep the width they ask for instead of making room for it.
TEST_F(Windows, ANameAppearingInAnOpenFormWidensItsWindowNotSqueezingTheEntries) {
    const std::string name = "ASOCIACIÓN REGIONAL DE DIÁLISIS Y TRASPLANTE DEL NOROESTE ARGENTINO";
    bool chosen = false;
    sh::browse::FormDecl d = form;
    d.fields[0].lookup = sh::browse::Lookup{&C, C.KeyCodigo, C.CODIGO, C.TEXTO, [] {}};
    // Until `chosen` is set, no name is given, so the label starts hidden.
    d.fields[0].lookup->describe = [name, &chosen](const rt::Record&) {
        return chosen ? std::optional(name) : std::nullopt;
    };
    auto view = openToChange(d);
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->description(0)->isVisible());

    chosen = true;
    GlobalResponse = 0;
    // The accepted lookup, followed by a WindowActivate event and three rounds of events, stands
    // for a code chosen in another window and this one shown again.
    view->logic().lookupAccepted(0);
    QEvent activated(QEvent::WindowActivate);
    QApplication::sendEvent(view.get(), &activated);
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
    QLabel* beside = view->description(0);
    ASSERT_TRUE(beside->isVisible());
    EXPECT_GE(beside->width(), beside->sizeHint().width());
    // No visible entry may be squeezed below its own size hint to make room for the name.
    for (QLineEdit* entry : view->findChildren<QLineEdit*>())
        if (entry->isVisible()) {
            EXPECT_GE(entry->width(), entry->sizeHint().width()) << entry->text().toStdString();
        }
    view->close();
}

// A group's heading stands over its columns as the list scrolls sideways.
TEST(ColumnGroupsOnScreen, AHeadingFollowsItsColumnsAcrossASidewaysScroll) {
    app();
    QWidget window;
    window.resize(300, 200);
    // Four columns of 200 pixels in a list 300 wide force sideways scrolling.
    auto* list = new QTableWidget(3, 4, &window);
    list->setGeometry(0, 30, 300, 150);
    std::vector<sh::browse::Column> columns(4);
    for (int c = 0; c < 4; ++c) {
        columns[std::size_t(c)].header = "C" + std::to_string(c);
        list->setColumnWidth(c, 200);
    }
    // Columns 2 and 3 share the group "OPs", so one heading label stands over them.
    columns[2].group = columns[3].group = "OPs";
    list->setHorizontalHeaderLabels(sh::browse::columnHeadings(columns));
    auto* groups = sh::browse::ColumnGroups::over(list, columns, &window);
    ASSERT_NE(groups, nullptr);
    groups->setGeometry(0, 0, 300, 30);
    window.show();
    QApplication::processEvents();
    // The heading is placed once the window is shown and the header sections have positions.
    groups->place();
    QLabel* heading = groups->findChild<QLabel*>();
    ASSERT_NE(heading, nullptr);
    const int before = heading->x(), column = list->horizontalHeader()->sectionViewportPosition(2);
    list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    // This is how far column 2 moved left when scrolled to the maximum; the heading must move by
    // the same amount.
    const int scrolled = column - list->horizontalHeader()->sectionViewportPosition(2);
    ASSERT_GT(scrolled, 0);
    EXPECT_EQ(heading->x(), before - scrolled) << "over its first column still";
}

}  // namespace
}  // namespace browse_test
