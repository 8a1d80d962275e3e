/*
 * Shows the data-folder form as a modal Qt dialog with one line entry, prefilled with the current
 * text. It returns the entry's text when Aceptar is pressed, or nullopt on Cancelar or closing.
 */
#include "shell/datafolder/path_archivos_window.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sh {

std::optional<std::string> QtPathArchivosPrompt::ask(const std::string& text) {
    // The dialog lives on the stack. The widgets and layouts parented to it are deleted with it
    // when ask returns, after the text has been copied out.
    QDialog form;
    form.setWindowTitle(QStringLiteral("Path de Archivos"));
    auto* layout = new QVBoxLayout(&form);
    auto* intro = new QLabel(
        QStringLiteral("Especifique donde quiere que se instalen las tablas del sistema, (Por:Ejemplo: E:\\Sistema)"),
        &form);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Path:"), &form));
    auto* entry = new QLineEdit(QString::fromStdString(text), &form);
    // Up to 200 characters can be typed; a longer path is cut later when it becomes the run's data
    // folder.
    entry->setMaxLength(200);
    entry->setMinimumWidth(420);
    row->addWidget(entry);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* accept = new QPushButton(QStringLiteral("Aceptar"), &form);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), &form);
    // As the default button, Aceptar is pressed by Enter in the entry.
    accept->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(accept, &QPushButton::clicked, &form, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &form, &QDialog::reject);
    if (form.exec() != QDialog::Accepted) return std::nullopt;
    return entry->text().toStdString();
}

}  // namespace sh
