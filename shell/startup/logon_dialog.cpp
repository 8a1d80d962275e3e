/*
 * Builds a modal sign-in dialog that shows the caller's message above a user field and a masked
 * password field. exec blocks the caller until the user answers. Accepting returns both texts as
 * Credentials; cancelling, Escape or closing the window returns nothing.
 */
#include "shell/startup/logon_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sh {

std::optional<glo::Credentials> askCredentials(const std::string& message) {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Ingreso al Sistema"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QString::fromStdString(message), &dialog));
    auto* form = new QFormLayout;
    auto* name = new QLineEdit(&dialog);
    // The user name is capped at 25 characters, and the password at kPasswordChars below.
    name->setMaxLength(25);
    auto* password = new QLineEdit(&dialog);
    password->setEchoMode(QLineEdit::Password);
    password->setMaxLength(kPasswordChars);
    form->addRow(QStringLiteral("Usuario:"), name);
    form->addRow(QStringLiteral("Contraseña:"), password);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The line edits are children of the stack-allocated dialog, so they are still alive when read
    // on the next line and are destroyed with it on return.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return glo::Credentials{name->text().toStdString(), password->text().toStdString()};
}

}  // namespace sh
