/*
 * Builds a Qt window from a CentreWindowDecl. It lays out wrapped texts, one numeric entry per
 * code prompt, an optional radio box, an optional progress label, one button per action and an
 * exit button. The radios write the picked value straight into decl_.chosen. An action button
 * collects the entries' integers, appends the chosen value when radios exist, and runs the action
 * inside guarded with a progress callback. typedAnswer reads the administrator's word from a text
 * dialog.
 */
#include "factura/admin/centre_window.h"

#include "runtime/messages/message_service.h"
#include "shared/browse/procedures.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace factura::admin {

CentreWindow::CentreWindow(CentreWindowDecl decl, QWidget* parent) : rt::ProcedureWindow(parent), decl_(std::move(decl)) {
    setWindowTitle(QString::fromStdString(decl_.caption));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const auto& t : decl_.texts) {
        auto* l = new QLabel(QString::fromStdString(t), this);
        l->setWordWrap(true);
        grid->addWidget(l, row++, 0, 1, 3);
    }
    for (const auto& p : decl_.codePrompts) {
        grid->addWidget(new QLabel(QString::fromStdString(p), this), row, 0);
        auto* e = new QLineEdit(this);
        e->setValidator(new QIntValidator(0, 9999, e));
        e->setMaxLength(4);
        e->setFixedWidth(60);
        grid->addWidget(e, row++, 1);
        entries.push_back(e);
    }
    if (!decl_.choices.empty()) {
        grid->addWidget(new QLabel(QString::fromStdString(decl_.choicePrompt), this), row, 0);
        auto* box = new QVBoxLayout;
        for (const auto& [text, value] : decl_.choices) {
            auto* r = new QRadioButton(QString::fromStdString(text), this);
            // Only the radio whose value equals decl_.chosen starts checked; when no value
            // matches, none is checked.
            r->setChecked(value == decl_.chosen);
            connect(r, &QRadioButton::toggled, this, [this, v = value](bool on) {
                if (on) decl_.chosen = v;
            });
            box->addWidget(r);
        }
        grid->addLayout(box, row++, 1);
    }
    if (!decl_.progressPrompt.empty()) {
        grid->addWidget(new QLabel(QString::fromStdString(decl_.progressPrompt), this), row, 0);
        progress = new QLabel(this);
        grid->addWidget(progress, row++, 1);
    }
    int column = 0;
    for (const auto& a : decl_.actions) {
        auto* b = new QPushButton(QString::fromStdString(a.text), this);
        grid->addWidget(b, row, column++);
        // `a` refers to the element held in decl_.actions, which the window owns for its whole
        // life.
        connect(b, &QPushButton::clicked, this, [this, &a] {
            std::vector<short> codes;
            for (auto* e : entries) codes.push_back(static_cast<short>(e->text().toInt()));
            // With two entries and a radio box the action receives {code1, code2, chosen}.
            if (!decl_.choices.empty()) codes.push_back(decl_.chosen);
            guarded([&] {
                a.run(codes, [this](long n) {
                    // progress is null when the declaration has no progressPrompt; the count is
                    // then only followed by rt::yieldOnce.
                    if (progress) progress->setText(QString::number(n));
                    rt::yieldOnce();
                });
            });
        });
    }
    auto* exit = new QPushButton("Salir", this);
    grid->addWidget(exit, row, column);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

void runCentreWindow(CentreWindowDecl decl) { sh::browse::runWindow(new CentreWindow(std::move(decl))); }

std::string typedAnswer(const std::string& question) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), "ATENCIÓN !!",
                              QString::fromStdString(rt::displayText(question) + "\n\nEscriba CONFIRMAR o ABORTAR:"),
                              QLineEdit::Normal, QString(), &ok);
    // A cancelled dialog gives an empty string, and surrounding spaces are trimmed, so " CONFIRMAR
    // " still matches kConfirmWord while a cancel never does.
    return ok ? text.trimmed().toStdString() : std::string();
}

}  // namespace factura::admin
