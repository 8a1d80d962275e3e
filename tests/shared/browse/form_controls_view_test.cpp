// The control kinds in the form window, offscreen: each widget shows the record, the user's
// clicks and typing reach it, boxes and tabs hold the fields they name, and the state
// rules show, hide and disable.
#include <gtest/gtest.h>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "form_controls.h"
#include "shared/browse/form_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <memory>

#include "support/qt_environment.h"

namespace browse_test {
namespace {

using namespace sh::browse;

// SetUp makes sure the Qt application exists before each test. The two codes give TIPO's drop list
// two entries.
class ControlsView : public FormControls {
protected:
    void SetUp() override {
        testing_support::application("shared_tests");
        add(1, "LE");
        add(2, "DNI");
    }
    // FormView takes ownership of the opened logic. Events are processed at most 100 times while
    // waiting for the window to open, so a window that never opens cannot hang the test; the later
    // checks fail instead.
    std::unique_ptr<FormView> show(long request) {
        GlobalRequest = request;
        auto logic = std::make_unique<FormLogic>(cardForm);
        EXPECT_TRUE(logic->open());
        auto view = std::make_unique<FormView>(std::move(logic));
        view->show();
        for (int i = 0; i < 100 && !view->hasOpened(); ++i) QApplication::processEvents();
        return view;
    }
};

TEST_F(ControlsView, EachKindShowsTheRecordAndTheUsersChoiceReachesIt) {
    cardFile.rec().clear();
    cardFile.rec().set(K.CODIGO, 9);
    cardFile.rec().set(K.SEXO, 2);
    cardFile.rec().set(K.MARCA, "S");
    cardFile.rec().set(K.TIPO, "LE");
    cardFile.rec().set(K.CLASE, "A");
    cardFile.rec().set(K.NOTA, "uno\ndos");
    cardFile.rec().set(K.FOTO, "no-hay.png");
    auto v = show(glo::InsertRecord);
    const FieldControls& sex = v->controls(K.SEXO);
    const FieldControls& mark = v->controls(K.MARCA);
    const FieldControls& type = v->controls(K.TIPO);
    const FieldControls& kind = v->controls(K.CLASE);
    const FieldControls& note = v->controls(K.NOTA);
    // Every widget pointer is checked before it is dereferenced below.
    ASSERT_TRUE(sex.radios && mark.check && type.drop && kind.drop && note.memo && v->controls(K.FOTO).picture);
    EXPECT_EQ(v->controls(K.CODIGO).entry->text(), "9");
    // SEXO 2 checks the second radio, the one whose value is "2".
    EXPECT_TRUE(sex.radios->button(1)->isChecked());
    EXPECT_EQ(sex.radios->button(0)->text(), "Masculino");
    EXPECT_TRUE(mark.check->isChecked());
    EXPECT_EQ(mark.check->text(), "Marcada");
    EXPECT_EQ(type.drop->count(), 2);  // read as the window opened
    EXPECT_EQ(type.drop->currentText(), "LE");
    EXPECT_EQ(kind.drop->currentText(), "Alta");
    EXPECT_EQ(note.memo->toPlainText(), "uno\ndos");
    EXPECT_EQ(v->controls(K.FOTO).picture->text(), "no-hay.png");  // no such picture: its name
    EXPECT_EQ(v->controls(7).text->text(), "9 - LE");
    EXPECT_FALSE(v->tabs()->isAncestorOf(v->controls(7).text));  // above the tabs
    // controls(8) is the relabel button; clicking it runs its accepted step through the view.
    qobject_cast<QPushButton*>(v->controls(8).control)->click();
    EXPECT_EQ(v->controls(K.CODIGO).prompt->text(), "Número:");

    sex.radios->button(0)->click();
    mark.check->click();
    const int dni = type.drop->findText("DNI");
    type.drop->setCurrentIndex(dni);
    // Qt's setCurrentIndex does not emit activated, which reports a user's choice, so the test
    // emits it to have the choice reach the record.
    emit type.drop->activated(dni);
    kind.drop->setCurrentIndex(1);
    emit kind.drop->activated(1);
    note.memo->setPlainText("una nota larga");  // cut to the picture's 12 characters
    EXPECT_EQ(note.memo->toPlainText(), "una nota lar");
    // ok closes the window only after events are processed, so the loop waits at most 100 rounds
    // for hasClosed.
    v->okButton()->click();
    for (int i = 0; i < 100 && !v->hasClosed(); ++i) QApplication::processEvents();
    ASSERT_TRUE(v->hasClosed());
    const rt::Record r = storedCard(9);
    EXPECT_EQ(r.getLong(K.SEXO), 1);
    EXPECT_EQ(r.getString(K.MARCA), "N");
    EXPECT_EQ(r.getString(K.TIPO), "DNI");
    EXPECT_EQ(r.getString(K.CLASE), "B");
    EXPECT_EQ(r.getString(K.NOTA), "una nota lar");
}

TEST_F(ControlsView, BoxesTabsAndRulesPlaceShowAndDisable) {
    // The card is stored first so the change request opens an existing record. CODIGO is locked
    // when changing, and MARCA and tab 1 show only while SEXO is 2.
    cardForm[K.CODIGO].lockedOnChange = true;
    cardForm[K.MARCA].visibleIf = [this](const FormLogic& f) { return f.record().getLong(K.SEXO) == 2; };
    cardForm.tabs[1].visibleIf = [this](const FormLogic& f) { return f.record().getLong(K.SEXO) == 2; };
    cardFile.rec().clear();
    cardFile.rec().set(K.CODIGO, 3);
    cardFile.rec().set(K.SEXO, 2);
    ASSERT_EQ(cardFile.add(), 0);
    auto v = show(glo::ChangeRecord);
    ASSERT_NE(v->tabs(), nullptr);
    EXPECT_EQ(v->tabs()->tabText(0), "Datos");
    EXPECT_EQ(v->tabs()->tabText(1), "Otros");
    // Only "Persona" is declared as a box, so the first QGroupBox found is that one.
    auto* box = v->findChild<QGroupBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), "Persona");
    EXPECT_TRUE(box->isAncestorOf(v->controls(K.SEXO).control));
    EXPECT_TRUE(box->isAncestorOf(v->controls(K.MARCA).control));
    EXPECT_FALSE(box->isAncestorOf(v->controls(K.TIPO).control));
    EXPECT_TRUE(v->tabs()->widget(1)->isAncestorOf(v->controls(K.NOTA).control));
    EXPECT_FALSE(v->controls(K.CODIGO).entry->isEnabled());  // changing: locked

    // isVisibleTo the window is checked, not isVisible, so the answer is relative to the form.
    EXPECT_TRUE(v->controls(K.MARCA).check->isVisibleTo(v.get()));
    EXPECT_TRUE(v->tabs()->isTabVisible(1));
    // Choosing "Masculino" writes SEXO 1, and the rules rerun: MARCA and tab 1 hide.
    v->controls(K.SEXO).radios->button(0)->click();
    EXPECT_FALSE(v->controls(K.MARCA).check->isVisibleTo(v.get()));
    EXPECT_FALSE(v->tabs()->isTabVisible(1));
    EXPECT_TRUE(box->isVisibleTo(v.get())) << "the radios still stand in it";
    v->cancelButton()->click();
}

TEST_F(ControlsView, ABoxWhoseFieldsAreAllHiddenIsHiddenToo) {
    // Both fields of "Persona" hang on CLASE. Choosing "Baja" hides them, and the box with them.
    const auto active = [this](const FormLogic& f) { return f.record().getString(K.CLASE) != "B"; };
    cardForm[K.SEXO].visibleIf = active;
    cardForm[K.MARCA].visibleIf = active;
    cardFile.rec().clear();
    cardFile.rec().set(K.CODIGO, 4);
    cardFile.rec().set(K.CLASE, "A");
    ASSERT_EQ(cardFile.add(), 0);
    auto v = show(glo::ChangeRecord);
    auto* box = v->findChild<QGroupBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisibleTo(v.get()));
    emit v->controls(K.CLASE).drop->activated(1);  // "Baja"
    EXPECT_FALSE(box->isVisibleTo(v.get()));
    v->cancelButton()->click();
}

TEST_F(ControlsView, ChildListShowsItsRowsAndItsButtonsAndKeysPressThem) {
    cardFile.rec().clear();
    auto v = show(glo::InsertRecord);
    const FieldControls& list = v->controls(int(cardForm.fields.size()) - 1);
    ASSERT_NE(list.child, nullptr);
    EXPECT_EQ(list.prompt->text(), "Renglones");
    ASSERT_EQ(list.child->rowCount(), 2);
    EXPECT_EQ(list.child->item(1, 0)->text(), "dos");
    ASSERT_EQ(list.childButtons.size(), 3u);
    // Clicking button 2 and pressing Insert on the table both reach ScriptedRows: Insert presses
    // button 0, so pressed becomes {2, 0}.
    list.childButtons[2]->click();
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(list.child, &insert);
    EXPECT_EQ(child.pressed, (std::vector<int>{2, 0}));
    v->cancelButton()->click();
}

// A keystroke the picture can never take is refused as it is typed, with a beep and, in the
// frame's status bar, what the entry takes; "Aceptar" held back by an entry brings it into
// sight and names it.
TEST_F(ControlsView, ARefusedKeystrokeOrEntryIsToldInTheFramesStatusBar) {
    QMainWindow frame;
    // statusBar() creates the frame's status bar, where the refusals below are expected to appear.
    frame.statusBar();
    frame.show();
    cardFile.rec().clear();
    cardFile.rec().set(K.CODIGO, 9);
    auto v = show(glo::InsertRecord);
    QLineEdit* code = v->controls(K.CODIGO).entry;
    // The key press, with its text, goes straight to the code entry, as a keystroke would.
    const auto type = [&](Qt::Key key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(code, &e);
    };
    const struct {
        Qt::Key key;
        const char* text;
        bool taken;
    } keys[] = {{Qt::Key_A, "a", false}, {Qt::Key_Minus, "-", false}, {Qt::Key_ParenLeft, "(", false},
                {Qt::Key_Period, ".", false}, {Qt::Key_5, "5", true}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.text);
        frame.statusBar()->clearMessage();
        // For each key the beep count and text are taken first. A refused key leaves the text
        // unchanged, beeps once and shows the "@n3" picture in words. "5" is appended with no beep
        // and no message.
        const int beeps = st.messages().beeps();
        const QString before = code->text();
        type(k.key, k.text);
        EXPECT_EQ(code->text(), k.taken ? before + k.text : before);
        EXPECT_EQ(st.messages().beeps(), beeps + (k.taken ? 0 : 1));
        EXPECT_EQ(frame.statusBar()->currentMessage(),
                  k.taken ? QString() : QStringLiteral("Sólo números, hasta 3 cifras, sin signo"));
    }
    EXPECT_TRUE(st.messages().shown().empty()) << "told without a message box to close";

    // Pasted past the keys, and "Aceptar" pressed from the other tab.
    code->setText("-13");
    v->tabs()->setCurrentIndex(1);
    v->okButton()->click();
    // The refused entry keeps the window open and the record at 9. Its tab comes forward and its
    // text is selected. The message names it by its prompt without the colon.
    EXPECT_EQ(v->tabs()->currentIndex(), 0) << "the entry's tab comes forward";
    EXPECT_EQ(code->selectedText(), "-13");
    EXPECT_EQ(frame.statusBar()->currentMessage(),
              QStringLiteral("\"Codigo\" no admite \"-13\": Sólo números, hasta 3 cifras, sin signo"));
    EXPECT_FALSE(v->hasClosed());
    EXPECT_EQ(cardFile.rec().getLong(K.CODIGO), 9);
}

}  // namespace
}  // namespace browse_test
