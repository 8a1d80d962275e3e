/*
 * Builds and runs the modal month window behind askMonth. It has one row holding the prompt label,
 * an entry filled with the initial month, Continuar, and Cancelar only when the text asks for it.
 * The Continuar handler checks the entry through typedMonth and accepts the dialog only with a
 * nonzero month. The chosen value is returned only when exec reports Accepted, so closing the
 * window or pressing Cancelar gives 0.
 */
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "matriz/sessions/month_prompt.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace matriz::sessions {

long askMonth(const MonthPromptText& text, long initial) {
    QDialog window;
    window.setWindowTitle(QString::fromStdString(text.caption));
    auto* row = new QHBoxLayout(&window);
    auto* entry = new QLineEdit(QString::fromStdString(std::string(rt::clip(rt::format(initial, "@d14b")))), &window);
    entry->setObjectName("month");
    entry->setMaximumWidth(90);
    auto* prompt = new QLabel(QString::fromStdString(text.prompt), &window);
    prompt->setBuddy(entry);
    row->addWidget(prompt);
    row->addWidget(entry);
    auto* proceed = new QPushButton("Continuar", &window);
    proceed->setDefault(true);
    row->addWidget(proceed);
    if (text.cancelButton) {
        auto* cancel = new QPushButton("Cancelar", &window);
        row->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    }
    // The handler captures this by reference, which works because exec blocks until the window is
    // closed.
    long chosen = 0;
    QObject::connect(proceed, &QPushButton::clicked, &window, [&] {
        const auto month = typedMonth(entry->text().toStdString());
        if (!month) {
            rt::beep();
            entry->selectAll();
            entry->setFocus();
            return;
        }
        // A blank entry counts as no choice: the window's message is shown and the dialog stays
        // open.
        if (*month == 0) {
            rt::message(text.emptyMessage);
            entry->setFocus();
            return;
        }
        chosen = *month;
        window.accept();
    });
    entry->setFocus();
    return window.exec() == QDialog::Accepted ? chosen : 0;
}

}  // namespace matriz::sessions
