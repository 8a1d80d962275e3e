// The updater "Renueva.exe": the main program hands over to it (and ends) to install the
// update it names; the updater starts the main program again when the update is in.
#include <QApplication>
#include <filesystem>

#include "renueva/updater_window.h"
#include "runtime/messages/qt_message_service.h"
#include "runtime/window/program_look.h"
#include "runtime/storage/storage.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const rt::ProgramMessages messages;
    const rt::ProgramLook look;

    // Its folders come from where it lies, whatever folder it was started in.
    const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
    rt::Storage storage(programFolder);
    rt::Storage::setCurrent(&storage);
    rn::RestartNoticeWindow notice;
    rn::Updater updater(programFolder, notice);
    if (!updater.start()) return 0;

    rn::UpdaterWindow window(updater);
    window.show();
    return app.exec();
}
