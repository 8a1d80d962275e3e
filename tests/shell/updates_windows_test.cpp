// The notice viewer on an offscreen display: it loads the notice copy when first shown.
#include <gtest/gtest.h>

#include "shellsvc_fixture.h"

// After the storage headers, whose declarations use a word Qt takes as a macro.
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>

#include "shell/updates/notice_viewer.h"

namespace {

namespace fs = std::filesystem;
using namespace shellsvc_test;

// The shell tests' environment makes the application; this covers a run without it.
void ensureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// Runs the event loop until `done` or two seconds have passed.
template <class Done>
bool waitFor(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class NoticeViewerWindow : public ServicesFixture {
protected:
    void SetUp() override { ensureApplication(); }
    fs::path notice() const { return dataFolder() / "BPAMI."; }
};

TEST_F(NoticeViewerWindow, ShowsEveryLineOfTheNotice) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "Aviso línea " + std::to_string(i) + "\r\n";
    writeFile(notice(), text);

    sh::NoticeViewer viewer(notice());
    viewer.show();
    ASSERT_TRUE(waitFor([&] { return viewer.list()->count() == 3000; })) << viewer.list()->count();
    EXPECT_EQ(viewer.list()->item(2999)->text().toStdString(), "Aviso línea 2999");
    EXPECT_TRUE(viewer.list()->isEnabled());
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(NoticeViewerWindow, AnEmptyNoticeLeavesTheListEmptyAndDisabled) {
    writeFile(notice(), "");
    sh::NoticeViewer viewer(notice());
    viewer.show();
    ASSERT_TRUE(waitFor([&] { return !messages().shown().empty(); }));
    EXPECT_NE(messages().last().text.find("El archivo está vacío."), std::string::npos);
    EXPECT_FALSE(viewer.list()->isEnabled());
    EXPECT_EQ(viewer.list()->count(), 0);
}

}  // namespace
