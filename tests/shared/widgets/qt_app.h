#pragma once
// The Qt tests of this folder need a QApplication. One made elsewhere in the test program
// serves as well; otherwise one is made on first use and kept, since Qt's own statics may
// be gone by the time exit handlers would destroy it.
#include <QApplication>

namespace widgets_test {

inline QApplication& qtApp() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static int argc = 1;
    static char name[] = "shared_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return *new QApplication(argc, argv);
}

}  // namespace widgets_test
