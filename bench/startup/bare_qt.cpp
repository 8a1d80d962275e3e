// Bare Qt for bench_startup: the least program that shows a window of the logon window's
// shape (a text, two entries in a form, two buttons), and nothing of the system.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare Qt"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Ingrese su usuario y su contraseña"), &dialog));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Usuario:"), new QLineEdit(&dialog));
    form->addRow(QStringLiteral("Contraseña:"), new QLineEdit(&dialog));
    layout->addLayout(form);
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog));
    return dialog.exec();
}
