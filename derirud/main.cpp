// The coverage corrector "Derirud.exe": the main program runs it at start, in the main
// program's folder, and waits for it. It asks nothing; its window shows while it works.
#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "derirud/corrector.h"
#include "runtime/messages/qt_message_service.h"
#include "runtime/window/program_look.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

class Window : public dr::CorrectorWindow {
public:
    Window() {
        auto* layout = new QVBoxLayout(&widget_);
        auto* button = new QPushButton(QStringLiteral("Actualizando Sistema"), &widget_);
        QFont font(QStringLiteral("Arial"), 14);
        font.setBold(true);
        button->setFont(font);
        button->setMinimumSize(360, 80);
        layout->addWidget(button);
        widget_.setWindowTitle(QStringLiteral("TARVIO"));
    }
    void open() override {
        widget_.show();
        QCoreApplication::processEvents();
    }
    void refresh() override { widget_.repaint(); }

private:
    QWidget widget_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const rt::ProgramMessages messages;
    const rt::ProgramLook look;

    const std::filesystem::path startFolder = std::filesystem::current_path();
    rt::Storage storage(startFolder);
    rt::Storage::setCurrent(&storage);
    Window window;
    int code = 1;
    QTimer::singleShot(0, [&] {
        code = dr::exitCode(dr::CORRECTOR({startFolder, rt::today()}, window));
        app.quit();
    });
    app.exec();
    return code;
}
