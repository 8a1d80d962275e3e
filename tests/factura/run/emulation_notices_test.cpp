// The exchange file's totals window: the copy's place cut to what the window holds, the
// OPs as a whole number, closed by a click.
#include "factura/run/emulation_notices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "records/globals.h"
#include "support/qt_environment.h"

namespace {

TEST(EmulationTotals, ShowThePlaceOfTheCopyAndTheOpsUntilAClick) {
    testing_support::application("factura_tests");
    const std::string path = "/datos/" + std::string(130, 'x') + "/EMULAR/EMULA12_27_2024_03.TXT";
    factura::EmulationTotals w(17, path);
    EXPECT_EQ(w.path().toStdString(), path.substr(0, 120));
    EXPECT_EQ(w.total(), "17");
    QString hint;
    QTimer::singleShot(0, &w, [&w, &hint] {
        // Nothing else tells the clerk the window waits for him.
        if (QLabel* l = w.clickHint(); l && l->isVisible()) hint = l->text();
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &click);
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_EQ(hint.toStdString(), "Haga clic sobre el aviso para continuar");
}

TEST(EmulationTotals, LeaveTheRequestClearedAndTheAnswerCancelled) {
    testing_support::application("factura_tests");
    GlobalRequest = 3;
    GlobalResponse = 1;
    QTimer::singleShot(0, [] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->accept();
    });
    factura::showEmulationTotals(2, "E:\\DATOS\\EMULAR\\EMULA12_27_2024_03.TXT");
    EXPECT_EQ(GlobalRequest, 0);
    EXPECT_EQ(GlobalResponse, 2);
}

}  // namespace
