// The users list and the user form on the offscreen display.
#include <gtest/gtest.h>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "companions/global/logon.h"
#include "records/globals.h"
#include "shared/browse/browse_view.h"
#include "shell/users/user_window.h"
#include "shell/users/users.h"
#include "users_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "support/qt_environment.h"

namespace users_test {
namespace {

using sh::browse::Button;
using sh::users::MarkButton;
using sh::users::UserFormView;

using testing_support::whenOpen;

// Sends only a left-button press, at the centre of the row's first cell, to the viewport, where
// the list takes its mouse input; that press selects the row.
void clickRow(QTableWidget* list, int row) {
    const QPointF at = QPointF(list->visualItemRect(list->item(row, 0)).center());
    QMouseEvent e(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &e);
}

// One KeyPress per character, carrying it as text with Key_unknown, so the widget receives it as
// typed text.
void typeInto(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

Strings column(QTableWidget* list, int c) {
    Strings out;
    // Cells are trimmed, so padded numbers compare as plain digits.
    for (int r = 0; r < list->rowCount(); ++r) out.push_back(list->item(r, c)->text().trimmed().toStdString());
    return out;
}

// Two users only, so a new user's number is 3.
class UsersWindows : public UsersTest {
protected:
    void SetUp() override {
        addUser(1, "ADMINISTRADOR");
        addUser(2, "CAJERO", "caja22");
        grant(1, {1, 4, 5, 6, 8});
        grant(2, {4, 8});
    }
};

TEST_F(UsersWindows, TheListOpensWithItsCaptionAndButtons) {
    bool seen = false;
    // whenOpen runs the checks once the list's view is open; pressing Exit there ends the list,
    // after which the response is RequestCancelled, and seen proves the checks ran.
    whenOpen<sh::browse::BrowseView>([&](sh::browse::BrowseView& v) {
        seen = true;
        EXPECT_EQ(v.windowTitle(), "Usuarios");
        EXPECT_EQ(v.button(Button::Insert)->text(), "Agregar");
        EXPECT_EQ(v.button(Button::Change)->text(), "Cambiar");
        EXPECT_EQ(v.button(Button::Delete)->text(), "Borrrar");
        EXPECT_EQ(v.button(Button::Exit)->text(), "Salir");
        EXPECT_FALSE(v.button(Button::Select)->isVisibleTo(&v));
        EXPECT_EQ(column(v.list(), 1), (Strings{"ADMINISTRADOR", "CAJERO"}));
        bool usuario = false;
        for (auto* l : v.findChildren<QLabel*>()) usuario = usuario || (l->text() == "Usuario" && l->isVisible());
        EXPECT_TRUE(usuario) << "the group heading stands over its columns";
        v.button(Button::Exit)->click();
    });
    sh::BROWSEUSUARIOS();
    EXPECT_TRUE(seen);
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
}

TEST_F(UsersWindows, TheFormShowsTheMarksButNoPasswordAndSavesWhatIsTyped) {
    handOver(2);
    // Set by hand here, since UPDATEUSUARIOS is run directly rather than through a Session.
    GlobalRequest = glo::ChangeRecord;
    bool seen = false;
    whenOpen<UserFormView>([&](UserFormView& v) {
        seen = true;
        EXPECT_EQ(v.windowTitle(), "Modificando Usuario");
        EXPECT_EQ(v.entry(0)->text(), "2");
        EXPECT_EQ(v.entry(1)->text(), "CAJERO");
        EXPECT_EQ(v.passwordEntry()->text(), "");
        EXPECT_EQ(v.passwordEntry()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(v.clearPasswordBox()->isVisibleTo(&v));
        EXPECT_EQ(v.markButton(MarkButton::InvertAll)->text(), "Estado Inverso (Todos)");
        EXPECT_EQ(v.markButton(MarkButton::Next)->toolTip(), "Ir al próximo Item que este marcado");
        ASSERT_EQ(v.rightsList()->rowCount(), 5);
        // Column 0 holds the marks and column 1 the doors in stored order; CAJERO's 4 and 8 are
        // marked.
        EXPECT_EQ(column(v.rightsList(), 0), (Strings{"", "*", "*", "", ""}));
        EXPECT_EQ(column(v.rightsList(), 1), (Strings{"1", "4", "8", "5", "6"}));

        // Rows count from 0 here, so row 3 is door 5; Mark marks it and moves the selection to row
        // 4.
        clickRow(v.rightsList(), 3);  // door 5
        v.markButton(MarkButton::Mark)->click();
        EXPECT_EQ(column(v.rightsList(), 0), (Strings{"", "*", "*", "*", ""}));
        EXPECT_EQ(v.rightsList()->currentRow(), 4) << "the selection moved down";
        // Typed keystroke by keystroke into the masked entry; after OK the stored hash accepts
        // nueva1.
        typeInto(v.passwordEntry(), "nueva1");
        v.okButton()->click();
    });
    sh::UPDATEUSUARIOS();
    EXPECT_TRUE(seen);
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
    // 2:5 joins CAJERO's rights from the door marked in the window.
    EXPECT_EQ(rights(), (Strings{"1:1", "1:4", "1:5", "1:6", "1:8", "2:4", "2:5", "2:8"}));
    EXPECT_TRUE(CheckPassword_("nueva1", passwordOf(2)));
}

TEST_F(UsersWindows, ANewUserCancelledLeavesNothing) {
    st.file(U).rec().clear();
    GlobalRequest = glo::InsertRecord;
    whenOpen<UserFormView>([&](UserFormView& v) {
        EXPECT_EQ(v.windowTitle(), "Agregando Usuario");
        // The next number is 3, and with no stored password the clear box stays hidden.
        EXPECT_EQ(v.entry(0)->text(), "3");
        EXPECT_FALSE(v.clearPasswordBox()->isVisibleTo(&v));
        v.cancelButton()->click();
    });
    sh::UPDATEUSUARIOS();
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    EXPECT_EQ(users(), (Strings{"1|ADMINISTRADOR", "2|CAJERO"}));
}

}  // namespace
}  // namespace users_test
