#include "shared/browse/form_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPushButton>
#include <QTimer>

#include "runtime/messages/message_service.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/key_alerts.h"
#include "shared/browse/field_text.h"

namespace sh::browse {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

FormView::FormView(std::unique_ptr<FormLogic> logic, QWidget* parent)
    : rt::ProcedureWindow(parent), logic_(std::move(logic)) {
    const FormDecl& d = logic_->decl();
    auto* grid = new QGridLayout(this);
    fields_.resize(d.fields.size());
    int row = 0;
    for (int i = 0; i < int(d.fields.size()); ++i) {
        const FormField& f = d.fields[i];
        FieldControls& c = fields_[i];
        c.prompt = new QLabel(q(f.prompt), this);
        c.entry = new PictureEntry(logic_->record(), f, this);
        c.prompt->setBuddy(c.entry);
        grid->addWidget(c.prompt, row, 0);
        grid->addWidget(c.entry->control(), row, 1);
        connect(c.entry, &QLineEdit::editingFinished, this, [this, i] {
            if (busy_ || !opened_ || hasClosed()) return;
            if (!commit(i)) return;
            if (logic_->decl().fields[i].lookup) act([this, i] { logic_->lookupAccepted(i); });
        });
        auto* keys = new rt::KeyAlerts(c.entry, [this, i](QKeyCombination, const QString&) {
            commitAll();
            act([this, i] { logic_->restoreHistory(i); });
        });
        keys->alert(QKeyCombination(Qt::ControlModifier, Qt::Key_Apostrophe));
        if (!f.note.empty()) {
            c.note = new QLabel(q(f.note), this);
            grid->addWidget(c.note, row, 2);
        }
        if (f.lookup) {
            c.lookup = new QPushButton("...", this);
            c.description = new QLabel(this);
            // A name that appears never makes the entries shrink or the window grow.
            c.description->setFixedWidth(30 * c.description->fontMetrics().averageCharWidth());
            QSizePolicy keep = c.description->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            c.description->setSizePolicy(keep);
            grid->addWidget(c.lookup, row, 2);
            grid->addWidget(c.description, row, 3);
            connect(c.lookup, &QPushButton::clicked, this, [this, i] {
                commitAll();
                act([this, i] { logic_->lookupButton(i); });
            });
        }
        if (f.hidden) {
            c.prompt->hide();
            c.entry->control()->hide();
            if (c.lookup) c.lookup->hide();
            if (c.note) c.note->hide();
            if (c.description) c.description->hide();
        }
        ++row;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok_ = new QPushButton(q(d.okText), this);
    ok_->setDefault(true);
    buttons->addWidget(ok_);
    connect(ok_, &QPushButton::clicked, this, &FormView::okPressed);
    if (d.hasCancel) {
        cancel_ = new QPushButton(q(d.cancelText), this);
        buttons->addWidget(cancel_);
        connect(cancel_, &QPushButton::clicked, this, [this] {
            commitAll();
            act([this] { logic_->cancel(); });
        });
    }
    grid->addLayout(buttons, row, 0, 1, 4);
    setWindowTitle(q(logic_->caption()));
    showState();
}

FormView::~FormView() = default;

bool FormView::commit(int field) {
    const FormField& f = logic_->decl().fields.at(field);
    if (!logic_->fieldEnabled(field) || f.hidden) return true;
    return fields_[field].entry->commit(logic_->record());
}

bool FormView::commitAll() {
    for (int i = 0; i < int(fields_.size()); ++i)
        if (!commit(i)) return false;
    return true;
}

void FormView::okPressed() {
    if (!commitAll()) return;
    act([this] { logic_->accept(); });
}

void FormView::act(const std::function<void()>& step) {
    if (busy_ || hasClosed()) return;
    busy_ = true;
    guarded(step);
    busy_ = false;
    showState();
    focusAsked();
    if (logic_->wantsClose()) closeSoon(this);
}

void FormView::focusAsked() {
    const int f = logic_->takeFocus();
    if (f >= 0 && f < int(fields_.size())) fields_[f].entry->setFocus();
}

void FormView::showState() {
    const FormDecl& d = logic_->decl();
    setWindowTitle(q(logic_->caption()));
    for (int i = 0; i < int(fields_.size()); ++i) {
        const FormField& f = d.fields[i];
        FieldControls& c = fields_[i];
        c.entry->showValue(logic_->record());
        c.entry->setEnabled(logic_->fieldEnabled(i));
        if (c.description) {
            const auto text = logic_->description(i);
            c.description->setText(q(text.value_or("")));
            c.description->setVisible(text.has_value() && !f.hidden);
        }
    }
}

void FormView::windowOpened() {
    int x = 0, y = 0;
    if (logic_->placement(x, y)) move(x, y);
    else logic_->placed(pos().x(), pos().y());
    opened_ = true;
    act([this] { logic_->windowOpened(); });
}

void FormView::windowActivated() {
    if (opened_ && !busy_) showState();
}

bool FormView::mayClose() {
    if (busy_) return false;
    commitAll();
    busy_ = true;
    bool allow = logic_->mayClose();
    busy_ = false;
    showState();
    focusAsked();
    // "Yes" to the save question saved: the window closes once the save asks it to.
    if (!allow && logic_->wantsClose()) closeSoon(this);
    return allow;
}

void FormView::windowClosed() { logic_->closed(); }

void closeSoon(rt::ProcedureWindow* window) {
    QTimer::singleShot(0, window, [window] {
        if (!window->hasClosed()) window->close();
    });
}

void FormView::moveEvent(QMoveEvent* e) {
    rt::ProcedureWindow::moveEvent(e);
    if (opened_) logic_->moved(e->pos().x(), e->pos().y());
}

}  // namespace sh::browse
