/*
 * Builds the coverage selection dialog around a CoveragePrompt. Each entry edit, lookup click and
 * "Continuar" click is relayed to the prompt, and the entry and name are redrawn after each. Only
 * an accepted dialog writes the prompt's code into CoberturaPlanillaHD. GlobalResponse records
 * whether the dialog was accepted or cancelled.
 */
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "matriz/insurers/coverages.h"
#include "matriz/sessions/coverage_prompt.h"
#include "matriz/sessions/sheet_state.h"
#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace matriz::sessions {

bool WINCOBERTURA() {
    // The prompt starts from the code kept for the run; its picker opens the coverages list.
    coverage_prompt::CoveragePrompt prompt(CoberturaPlanillaHD, [] { ABMMUTUALES(); });
    QDialog window;
    window.setWindowTitle(coverage_prompt::kCaption);
    auto* row = new QHBoxLayout(&window);
    auto* entry = new QLineEdit(&window);
    entry->setObjectName("coverage");
    entry->setMaximumWidth(80);
    auto* label = new QLabel("Cobertura:", &window);
    label->setBuddy(entry);
    auto* find = new QToolButton(&window);
    find->setText("...");
    auto* name = new QLabel(&window);
    name->setObjectName("name");
    name->hide();  // hidden as the window opens, whatever the code
    auto* proceed = new QPushButton("  Continuar", &window);
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(entry), static_cast<QWidget*>(find),
                       static_cast<QWidget*>(name), static_cast<QWidget*>(proceed)})
        row->addWidget(w);
    // Redraws everything from the prompt: the code in the "@n_10b" picture, and the name label
    // only when describe found a coverage.
    const auto show = [&] {
        entry->setText(QString::fromStdString(std::string(rt::clip(rt::format(prompt.code(), "@n_10b")))));
        name->setText(QString::fromStdString(prompt.name()));
        name->setVisible(prompt.nameShown());
    };
    // Parses the entry back through the same picture, so text written by show reads back as the
    // prompt's code.
    const auto typed = [&] { return long(rt::deformatNumber(entry->text().toStdString(), "@n_10b").toLong()); };
    show();
    QObject::connect(entry, &QLineEdit::editingFinished, &window, [&] {
        // Ignored once the window is no longer visible, or when the entry still holds the prompt's
        // code unedited, so the lookup does not reopen for a code already taken.
        if (!window.isVisible() || (typed() == prompt.code() && !entry->isModified())) return;
        entry->setModified(false);
        const bool taken = prompt.accepted(typed());
        show();
        if (!taken) entry->setFocus();
    });
    QObject::connect(find, &QToolButton::clicked, &window, [&] {
        prompt.lookup();
        show();
    });
    QObject::connect(proceed, &QPushButton::clicked, &window, [&] {
        // A code typed but not yet taken through editingFinished is checked here first; a
        // cancelled lookup keeps the window open with the cursor back in the entry.
        if (typed() != prompt.code() && !prompt.accepted(typed())) {
            show();
            entry->setFocus();
            return;
        }
        show();
        // proceed only asks for confirmation when the code is 0; a No answer leaves the window
        // open.
        if (prompt.proceed()) window.accept();
    });
    const bool went = window.exec() == QDialog::Accepted;
    // Closing the window cancels: the code the entry held is not taken.
    if (went) CoberturaPlanillaHD = prompt.code();
    GlobalResponse = went ? glo::RequestCompleted : glo::RequestCancelled;
    return went;
}

}  // namespace matriz::sessions
