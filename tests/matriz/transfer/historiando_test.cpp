// The history notice: its one line, closed by a click, and the answer left at cancelled
// whatever the caller had set.
#include "matriz/transfer/historiando.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "records/globals.h"
#include "runtime/window/notice_window.h"
#include "support/qt_environment.h"

namespace {

// The caller's request and response are set to other values first. This shows that the notice
// resets the request to 0 and the response to cancelled whatever they were.
TEST(Historiando, AClickClosesItAndTheAnswerIsCancelled) {
    testing_support::application("matriz_tests");
    GlobalRequest = glo::ChangeRecord;
    GlobalResponse = glo::RequestCompleted;
    QString shown;
    QFont font;
    // Queued before HISTOREANDO so it runs inside the notice's modal loop. It reads the text and
    // font, then sends a right-button press, which is expected to close the notice.
    QTimer::singleShot(0, [&] {
        auto* n = qobject_cast<rt::NoticeWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(n, nullptr);
        shown = n->text();
        font = n->font();
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), n->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(n, &e);
    });
    matriz::transfer::HISTOREANDO();
    EXPECT_EQ(shown.toStdString(), matriz::transfer::kHistoriandoText);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(GlobalRequest, 0);
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
}

}  // namespace
