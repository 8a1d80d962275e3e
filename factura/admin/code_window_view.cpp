/*
 * Shows a CodeWindow on screen, with widgets that only mirror it. Each row has an entry, an
 * optional "..." lookup button and a name label, and the window adds radios, a progress line and a
 * button row ending in the exit button. Every user step runs through act, which runs the step
 * guarded and then, unless the window closed, redraws entries, names, radios and focus from the
 * logic in showState. Because of that redraw, widgets keep no state of their own: a lookup's
 * choice or an action's change appears only through showState.
 */
#include "factura/admin/code_window_view.h"

#include "runtime/messages/message_service.h"
#include "shared/browse/procedures.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace factura::admin {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

CodeWindowView::CodeWindowView(CodeWindowDecl decl, QWidget* parent)
    : rt::ProcedureWindow(parent), logic_(std::move(decl)) {
    const CodeWindowDecl& d = logic_.decl();
    setWindowTitle(q(d.caption));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const auto& t : d.texts) {
        auto* l = new QLabel(q(t), this);
        l->setWordWrap(true);
        grid->addWidget(l, row++, 0, 1, 3);
    }
    for (int i = 0; i < int(d.codes.size()); ++i) {
        grid->addWidget(new QLabel(q(d.codes[i].prompt), this), row, 0);
        auto* line = new QHBoxLayout;
        auto* e = new QLineEdit(this);
        e->setValidator(new QIntValidator(0, 9999, e));
        e->setMaxLength(4);
        e->setFixedWidth(60);
        line->addWidget(e);
        entries.push_back(e);
        QPushButton* lookup = nullptr;
        if (d.codes[i].lookup) {
            lookup = new QPushButton("...", this);
            lookup->setFixedWidth(lookup->fontMetrics().horizontalAdvance("...") + 16);
            line->addWidget(lookup);
            connect(lookup, &QPushButton::clicked, this, [this, i] { act([this, i] { logic_.lookupButton(i); }); });
        }
        lookups.push_back(lookup);
        // Room for a centre's or a coverage's name (cut beyond), so the window keeps its size.
        auto* name = new QLabel(this);
        name->setFixedWidth(name->fontMetrics().averageCharWidth() * 45);
        QSizePolicy kept = name->sizePolicy();
        kept.setRetainSizeWhenHidden(true);
        name->setSizePolicy(kept);
        line->addWidget(name);
        names.push_back(name);
        line->addStretch(1);
        grid->addLayout(line, row++, 1, 1, 2);
        connect(e, &QLineEdit::editingFinished, this, [this, i, e] {
            // showState sets texts and moves focus, which can fire editingFinished; the showing_
            // flag and the modified check skip those events. setText clears the modified flag, so
            // only typing counts: typing 12 and leaving the entry passes 12 to typed once.
            if (showing_ || !e->isModified()) return;
            e->setModified(false);
            // An empty or non-numeric entry gives 0, which showState later shows as an empty
            // entry.
            const long code = e->text().trimmed().toLong();
            // The result is not needed here: a refusal already left a focus request, which
            // showState consumes.
            act([this, i, code] { (void)logic_.typed(i, code); });
        });
    }
    if (!d.choices.empty()) {
        grid->addWidget(new QLabel(q(d.choicePrompt), this), row, 0);
        auto* box = new QVBoxLayout;
        for (const auto& [text, value] : d.choices) {
            auto* r = new QRadioButton(q(text), this);
            // clicked fires only for the user's clicks, never for showState's setChecked, so
            // redrawing never feeds a value back to the logic.
            connect(r, &QRadioButton::clicked, this, [this, v = value] { logic_.choose(v); });
            box->addWidget(r);
            radios_.push_back(r);
        }
        grid->addLayout(box, row++, 1);
    }
    if (!d.progressPrompt.empty()) {
        grid->addWidget(new QLabel(q(d.progressPrompt), this), row, 0);
        progress = new QLabel(this);
        grid->addWidget(progress, row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    grid->addLayout(buttons, row, 0, 1, 3);
    for (int a = 0; a < int(d.actions.size()); ++a) {
        auto* b = new QPushButton(q(d.actions[a].text), this);
        buttons->addWidget(b);
        actions.push_back(b);
        connect(b, &QPushButton::clicked, this, [this, a] {
            act([this, a] {
                logic_.press(a, [this](long n) {
                    if (progress) progress->setText(QString::number(n));
                    rt::yieldOnce();
                });
            });
        });
    }
    auto* exit = new QPushButton(q(d.exitText), this);
    buttons->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // The first drawing fills the widgets from the logic's starting codes, names and option.
    showState();
}

void CodeWindowView::act(const std::function<void()>& step) {
    guarded(step);
    // A step may end the window, and then nothing is redrawn.
    if (!hasClosed()) showState();
}

void CodeWindowView::showState() {
    showing_ = true;
    const CodeWindowDecl& d = logic_.decl();
    for (int i = 0; i < int(entries.size()); ++i) {
        const long code = logic_.code(i);
        // Code 0 is shown as an empty entry.
        entries[i]->setText(code ? QString::number(code) : QString());
        const auto name = logic_.name(i);
        names[i]->setText(q(name.value_or("")));
        names[i]->setVisible(name.has_value());
    }
    // A value no radio shows (an option the last print settled on) leaves them all off.
    for (std::size_t r = 0; r < radios_.size(); ++r) {
        // While auto-exclusive is on, Qt does not let a checked radio be unchecked, so it is
        // turned off around setChecked.
        radios_[r]->setAutoExclusive(false);
        radios_[r]->setChecked(d.choices[r].second == logic_.chosen());
        radios_[r]->setAutoExclusive(true);
    }
    // takeFocus clears the request, so focus is moved once; an index outside the entries is
    // ignored.
    const int focus = logic_.takeFocus();
    if (focus >= 0 && focus < int(entries.size())) entries[std::size_t(focus)]->setFocus();
    showing_ = false;
}

void runCodeWindow(CodeWindowDecl decl) { sh::browse::runWindow(new CodeWindowView(std::move(decl))); }

std::string typedAnswer(const std::string& question) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), "ATENCIÓN !!",
                              QString::fromStdString(rt::displayText(question) + "\n\nEscriba CONFIRMAR o ABORTAR:"),
                              QLineEdit::Normal, QString(), &ok);
    // Surrounding spaces are dropped; a cancelled dialog returns an empty string.
    return ok ? text.trimmed().toStdString() : std::string();
}

}  // namespace factura::admin
