#pragma once
// A QApplication for the tests of windows and renderers, offscreen. Header only: the
// testsupport library itself does not link Qt, the test programs that include this do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSize>
#include <QTemporaryFile>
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
//
// With a screen size, the offscreen platform shows one screen of that size (its own is
// 800 x 800), with the desktop's frame around each window, so that windows are measured
// on the screen they are made for.
class QtEnvironment : public ::testing::Environment {
public:
    explicit QtEnvironment(std::string name, QSize screen = {}) : name_(std::move(name)), screen_(screen) {}
    void SetUp() override {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (screen_.isValid() && (platform.isEmpty() || platform == "offscreen")) {
            // One file per run: test programs run side by side.
            config_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath("screen-XXXXXX.json"));
            if (config_->open()) {
                config_->write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "screen", "x": 0, )"
                                            R"("y": 0, "width": %1, "height": %2, "logicalDpi": 96, )"
                                            R"("logicalBaseDpi": 96, "dpr": 1}]})")
                                 .arg(screen_.width())
                                 .arg(screen_.height())
                                 .toUtf8());
                config_->close();
                platformArgument_ = "offscreen:configfile=" + config_->fileName().toStdString();
                argv_[1] = platformOption_.data();
                argv_[2] = platformArgument_.data();
                argc_ = 3;
            }
        }
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    std::string name_;
    QSize screen_;
    std::unique_ptr<QTemporaryFile> config_;
    std::string platformOption_ = "-platform";
    std::string platformArgument_;
    int argc_ = 1;
    char* argv_[4] = {name_.data(), nullptr, nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
};

}  // namespace testing_support
