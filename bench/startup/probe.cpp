// Put into a program with LD_PRELOAD by bench_startup: when the program paints its first
// window it writes the time (CLOCK_MONOTONIC, nanoseconds) and the window's title to the
// file descriptor that BENCH_PROBE_FD names, and the program ends there.
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdlib>
#include <string>

namespace {

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        const std::string line = std::to_string((long long)t.tv_sec * 1000000000LL + t.tv_nsec) + " " +
                                 static_cast<QWidget*>(watched)->window()->windowTitle().toStdString() + "\n";
        if (const char* fd = std::getenv("BENCH_PROBE_FD")) (void)!write(std::atoi(fd), line.data(), line.size());
        _exit(0);
    }
};

void install() { QCoreApplication::instance()->installEventFilter(new FirstPaint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
