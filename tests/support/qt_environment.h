#pragma once
// A QApplication for the tests of windows and renderers, offscreen. Header only: the
// testsupport library itself does not link Qt, the test programs that include this do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

namespace testing_support {

// Made on first use and never destroyed, for tests that make their own as they go. `name`
// is the program's name.
inline QApplication& application(const char* name) {
    static int argc = 1;
    static std::string kept = name;
    static char* argv[] = {kept.data(), nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Another test of this program may have made it already.
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// Acts on the first open window of type W (with that caption, when one is given), from
// inside whatever event loop runs then.
template <class W>
void whenOpen(std::function<void(W&)> act, const QString& caption = {}) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, caption, poll] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<W*>(w);
            if (!found || !found->hasOpened() || found->hasClosed()) continue;
            if (!caption.isEmpty() && found->windowTitle() != caption) continue;
            act(*found);
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// Acts on the modal window once it is up, from inside its event loop.
inline void whenModal(std::function<void(QWidget&)> act) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            act(*w);
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// Clicks the window's button captioned `caption` (a test failure when there is none).
inline void press(QWidget& w, const QString& caption) {
    for (auto* b : w.findChildren<QPushButton*>())
        if (b->text() == caption) return b->click();
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// The application for a whole test program: gtest_main owns main(), so it lives in a global
// test environment. Each program registers one from a file of its own, which the linker keeps:
//   const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment("x_tests"));
class QtEnvironment : public ::testing::Environment {
public:
    explicit QtEnvironment(std::string name) : name_(std::move(name)) {}
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {name_.data(), nullptr};
    std::unique_ptr<QApplication> app_;
};

}  // namespace testing_support
