#include "factura/admin/file_dialog.h"

#include <filesystem>

#include <QFileDialog>
#include <QString>

namespace factura::admin {

std::string chooseFileDialog(const std::string& filter, const std::string& start) {
    // "All Files|*.jpg" as the dialog writes it: "All Files (*.jpg)".
    QString f = QString::fromStdString(filter);
    if (const int bar = f.indexOf('|'); bar >= 0) f = f.left(bar) + " (" + f.mid(bar + 1) + ")";
    std::error_code ec;
    const auto folder = std::filesystem::current_path(ec);
    const QString file = QFileDialog::getOpenFileName(nullptr, "Seleccione un Archivo", QString::fromStdString(start), f);
    if (!folder.empty()) std::filesystem::current_path(folder, ec);  // the data folder stays the current path
    return file.toStdString();
}

}  // namespace factura::admin
