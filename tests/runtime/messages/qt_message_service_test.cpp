/*
 * Drives QtMessageService::message against real QMessageBox dialogs, on the offscreen platform
 * unless QT_QPA_PLATFORM says otherwise. message blocks in the box's own event loop, so each test
 * calls whenBoxShows first. The callback it schedules waits for the box to become the active modal
 * widget, reads or presses its buttons, and closes it so message returns. Captions come from the
 * shared button caption state, which the fixture resets before and after each test.
 */
#include "runtime/messages/qt_message_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "runtime_messages_tests";
    static char* argv[] = {name, nullptr};
    // The platform must be chosen before the QApplication is built, because Qt reads it at
    // construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own statics may be gone by the time exit handlers run.
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// Acts on the message box once it is up, from inside its own event loop.
void whenBoxShows(std::function<void(QMessageBox&)> act) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        // Until a message box is the active modal widget, the check is retried every 5 ms. The
        // first try at 0 ms runs once message has started its event loop.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            act(*box);
            *poll = nullptr;
        } else {
            QTimer::singleShot(5, *poll);
        }
    };
    QTimer::singleShot(0, *poll);
}

class QtMessages : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        rt::setButtonCaptions(rt::kDefaultButtonCaptions);
    }
    void TearDown() override { rt::setButtonCaptions(rt::kDefaultButtonCaptions); }
    rt::QtMessageService service;
};

TEST_F(QtMessages, ShowsTheRelabelledCaptionsAndReturnsThePressedButton) {
    // The relabel gives Abort, Retry and Cancel the captions "Opción A", "Opción B" and
    // "Cancelar".
    rt::setButtonCaptions(",,,Opción A,Opción B,,Cancelar,");
    QStringList captions;
    QString text, title, defaultCaption;
    QMessageBox::Icon icon{};
    whenBoxShows([&](QMessageBox& box) {
        text = box.text();
        title = box.windowTitle();
        icon = box.icon();
        // The default button is read before any click, while the box is still open.
        if (box.defaultButton()) defaultCaption = box.defaultButton()->text();
        QAbstractButton* pick = nullptr;
        for (QAbstractButton* b : box.buttons()) {
            captions << b->text();
            if (b->text() == "Opción B") pick = b;
        }
        if (pick)
            pick->click();
        else
            box.done(0);
    });
    // "||" in the text shows as a blank line. The default asked for is Abort, whose caption is
    // "Opción A", and pressing "Opción B" must return Retry's value.
    int answer = service.message("Ud. desea imprimir||Opción A", "ATENCION", rt::Icon::Information,
                                 rt::ButtonAbort + rt::ButtonRetry + rt::ButtonCancel, rt::ButtonAbort);

    EXPECT_EQ(answer, rt::ButtonRetry);
    // Captions are sorted because the box's order of buttons is not what this checks.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Cancelar", "Opción A", "Opción B"}));
    EXPECT_EQ(defaultCaption, "Opción A");
    EXPECT_EQ(text, "Ud. desea imprimir\n\nOpción A");
    EXPECT_EQ(title, "ATENCION");
    EXPECT_EQ(icon, QMessageBox::Information);
}

// The runtime's English defaults stay in force for the system's questions, but the clerk
// reads them in Spanish; a caption a question set shows as set.
TEST_F(QtMessages, ButtonsLeftAtTheEnglishDefaultsShowInSpanish) {
    struct Case {
        const char* captions;
        int buttons;
        QStringList shown;
    };
    const Case cases[] = {
        {"OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help", rt::ButtonYes + rt::ButtonNo + rt::ButtonCancel,
         {"&Si", "&No", "&Cancelar"}},
        {"OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help", rt::ButtonOk, {"&Aceptar"}},
        {"OK,SI,NO,&Abort,&Retry,&Ignore,Cancel,&Help", rt::ButtonYes + rt::ButtonNo + rt::ButtonIgnore,
         {"SI", "NO", "&Ignorar"}},
        {"OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help", rt::ButtonAbort + rt::ButtonRetry + rt::ButtonHelp,
         {"A&bortar", "&Reintentar", "A&yuda"}},
    };
    // Captions still at the English defaults show in Spanish, while relabelled ones, such as SI
    // and NO, show as set.
    for (const auto& c : cases) {
        rt::setButtonCaptions(c.captions);
        QStringList shown;
        whenBoxShows([&](QMessageBox& box) {
            for (QAbstractButton* b : box.buttons()) shown << b->text();
            box.done(0);
        });
        (void)service.message("Desea una vista previa del reporte ?", "Vista Previa", rt::Icon::Exclamation, c.buttons,
                              0);
        EXPECT_EQ(shown, c.shown) << c.captions;
        // The Spanish captions are used only for display; the captions in force stay exactly as
        // they were set.
        EXPECT_EQ(rt::buttonCaptions(), c.captions) << "the captions in force stay as they were set";
    }
}

TEST_F(QtMessages, EscapePressesCancelOrTheOnlyButtonElseLeavesTheBoxOpen) {
    struct Case {
        int buttons;
        int expected;  // 0: Escape did nothing
    };
    const Case cases[] = {
        {rt::ButtonOk + rt::ButtonCancel, rt::ButtonCancel},
        {rt::ButtonYes + rt::ButtonNo + rt::ButtonCancel, rt::ButtonCancel},
        {rt::ButtonOk, rt::ButtonOk},
        {rt::ButtonYes + rt::ButtonNo, 0},
        {rt::ButtonAbort + rt::ButtonRetry, 0},
    };
    for (const auto& c : cases) {
        bool leftOpen = false;
        whenBoxShows([&](QMessageBox& box) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // sendEvent delivers the key at once, so isVisible tells straight after whether Escape
            // closed the box.
            QCoreApplication::sendEvent(&box, &escape);
            leftOpen = box.isVisible();
            if (leftOpen) box.done(0);
        });
        int answer = service.message("?", "", rt::Icon::Question, c.buttons, 0);
        // When Escape left the box open, the answer from the forced close is ignored and 0 is
        // expected.
        EXPECT_EQ(leftOpen ? 0 : answer, c.expected) << "buttons " << c.buttons;
    }
}

TEST_F(QtMessages, YieldRunsPendingWork) {
    bool ran = false;
    // A queued call runs only when events are processed, so ran turning true shows that yieldOnce
    // processed them.
    QMetaObject::invokeMethod(
        &app(), [&] { ran = true; }, Qt::QueuedConnection);
    service.yieldOnce();
    EXPECT_TRUE(ran);
}

}  // namespace
