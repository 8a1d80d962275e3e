/*
 * Shows a UserForm in a Qt window: entries for number and name, a password box with a clear check
 * box, the list of doors, eight marking buttons, and OK and Cancel. Each user action goes through
 * act. act runs one logic step under busy_, then redraws everything from the logic with showState,
 * moves focus where the form asked, and closes the window once the form wants to close. Entries
 * are committed into the record when editing finishes and again before OK, Cancel and closing.
 * UPDATEUSUARIOS opens the logic first and shows the window only when that succeeded.
 */
#include "shell/users/user_window.h"
#include "shared/browse/procedures.h"

#include "companions/global/logon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "runtime/messages/message_service.h"
#include "runtime/window/key_alerts.h"
#include "shared/browse/field_text.h"
#include "shared/browse/form_view.h"
#include "shared/browse/page_list.h"
#include "shell/users/users.h"

namespace sh::users {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// "USUARIOS" drawn twice, a little apart, the upper copy in red.
class Heading : public QWidget {
public:
    Heading(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
        font_.setPointSize(16);
        font_.setBold(true);
        font_.setItalic(true);
        // Six pixels are added to the font height to leave room for the second copy, drawn 2
        // pixels lower.
        setMinimumHeight(QFontMetrics(font_).height() + 6);
        setAccessibleName(text);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font_);
        // The black copy at (4, base + 2) is drawn first and the red one at (2, base) over it, so
        // the black one shows as a shadow 2 pixels right and down.
        const int base = QFontMetrics(font_).ascent() + 2;
        p.setPen(Qt::black);
        p.drawText(4, base + 2, text_);
        p.setPen(Qt::red);
        p.drawText(2, base, text_);
    }

private:
    QString text_;
    QFont font_;
};

struct MarkText {
    MarkButton button;
    const char* caption;
    const char* tip;
};

// Two rows of four.
constexpr MarkText kMarks[] = {
    {MarkButton::Mark, "&Marcar", "Marcar este Item"},
    {MarkButton::Unmark, "&Desmarcar", "Desmarcar este Item"},
    {MarkButton::Invert, "&Estado Inverso", "Colocar en estado inverso este Item"},
    {MarkButton::Previous, "&Marca Previa", "Ir al Item anterior que este marcado"},
    {MarkButton::MarkAll, "Marcar &Todos", "Marcar Todos los Item"},
    {MarkButton::UnmarkAll, "Desmarcar Todos", "Desmarcar todos los Item"},
    {MarkButton::InvertAll, "Estado Inverso (Todos)", "Colocar el estado Inverso a todos los Item"},
    {MarkButton::Next, "&Próxima Marca", "Ir al próximo Item que este marcado"},
};

}  // namespace

UserFormView::UserFormView(std::unique_ptr<UserForm> logic, QWidget* parent)
    : rt::ProcedureWindow(parent), logic_(std::move(logic)) {
    const browse::FormDecl& d = logic_->form().decl();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Heading(QStringLiteral("USUARIOS"), this));

    auto* grid = new QGridLayout;
    // entries_ sets the count, so d.fields must have at least that many fields, in kNumberField
    // and kNameField order.
    for (int i = 0; i < int(entries_.size()); ++i) {
        const browse::FormField& f = d.fields[i];
        auto* prompt = new QLabel(q(f.prompt), this);
        auto* entry = new QLineEdit(this);
        prompt->setBuddy(entry);
        // A picture that gives no width of 0 or more leaves the entry's length unlimited.
        if (const int w = browse::entryWidth(f.picture); w > 0) entry->setMaxLength(w);
        entry->setStatusTip(q(f.tip));
        // Only the name entry also gets a tooltip; both get a status tip.
        if (i == UserForm::kNameField) entry->setToolTip(q(f.tip));
        if (browse::isNumeric(logic_->form().record(), f.field)) entry->setAlignment(Qt::AlignRight);
        // No commit happens during a logic step, before the window opened or after it closed.
        connect(entry, &QLineEdit::editingFinished, this, [this, i] {
            if (!busy_ && opened_ && !hasClosed()) commit(i);
        });
        grid->addWidget(prompt, i, 0);
        grid->addWidget(entry, i, 1);
        entries_[i] = entry;
    }
    layout->addLayout(grid);

    auto* group = new QGroupBox(QStringLiteral("Password"), this);
    auto* groupLayout = new QHBoxLayout(group);
    password_ = new QLineEdit(group);
    password_->setMaxLength(kPasswordChars);
    password_->setEchoMode(QLineEdit::Password);
    password_->setStatusTip(QStringLiteral("Password (Opcional)"));
    password_->setToolTip(QStringLiteral("El Password es opcional, aunque se aconseja \ndeterminar uno."));
    // textEdited fires only on the user's own edits, not on clear(), which is why the toggle below
    // passes the empty text to the logic itself.
    connect(password_, &QLineEdit::textEdited, this,
            [this](const QString& t) { logic_->typePassword(t.toStdString()); });
    groupLayout->addWidget(password_);
    clear_ = new QCheckBox(QStringLiteral("Quitar el Password"), group);
    connect(clear_, &QCheckBox::toggled, this, [this](bool on) {
        logic_->clearPassword(on);
        if (on) {
            password_->clear();
            logic_->typePassword({});
        }
        // While clearing is ticked, nothing can be typed, so beforeSave sees an empty entry and
        // writes an empty password.
        password_->setEnabled(!on);
    });
    groupLayout->addWidget(clear_);
    layout->addWidget(group);

    list_ = new QTableWidget(this);
    list_->setColumnCount(3);
    list_->setHorizontalHeaderLabels(
        {QStringLiteral("Acceso"), QStringLiteral("Puerta Nro."), QStringLiteral("Description")});
    browse::setUpPageList(list_, this);
    list_->setStatusTip(QStringLiteral(" Access Rights"));
    list_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(list_, 1);
    // Only the keys alerted below reach this handler; any key that scrollForKey does not map is
    // ignored.
    auto* keys = new rt::KeyAlerts(list_, [this](QKeyCombination k, const QString&) {
        if (const auto s = browse::scrollForKey(k.key()))
            act([this, s] {
                if (auto* r = logic_->rights()) r->scroll(*s);
            });
    });
    for (auto k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End})
        keys->alert(QKeyCombination(k));

    auto* markGrid = new QGridLayout;
    for (int i = 0; i < int(std::size(kMarks)); ++i) {
        const MarkText& m = kMarks[i];
        auto* b = new QPushButton(QString::fromUtf8(m.caption), this);
        b->setToolTip(QString::fromUtf8(m.tip));
        const MarkButton which = m.button;
        connect(b, &QPushButton::clicked, this, [this, which] { act([this, which] { logic_->press(which); }); });
        // Index i goes to row i / 4, column i % 4, e.g. Previous (3) ends row 0 and Next (7) ends
        // row 1.
        markGrid->addWidget(b, i / 4, i % 4);
        // marks_ is indexed by the button's enum value, not by its place in kMarks.
        marks_[static_cast<int>(which)] = b;
    }
    layout->addLayout(markGrid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok_ = new QPushButton(q(d.okText), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(q(d.cancelText), this);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // OK goes on only when every entry committed, stopping at the first that fails; Cancel
        // commits too but goes on whatever the result.
        if (commitAll()) act([this] { logic_->accept(); });
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        commitAll();
        act([this] { logic_->cancel(); });
    });

    resize(460, 440);
    showState();
}

UserFormView::~UserFormView() = default;

int UserFormView::visibleRows() const { return browse::visibleRows(list_); }

bool UserFormView::commit(int field) {
    const browse::FormField& f = logic_->form().decl().fields.at(field);
    return browse::commitEntry(entries_[field], logic_->form().record(), f);
}

bool UserFormView::commitAll() {
    for (int i = 0; i < int(entries_.size()); ++i)
        if (!commit(i)) return false;
    return true;
}

void UserFormView::act(const std::function<void()>& step) {
    // A click that arrives while a step runs, or after the window closed, is dropped.
    if (busy_ || hasClosed()) return;
    busy_ = true;
    guarded(step);
    busy_ = false;
    showState();
    focusAsked();
    if (logic_->wantsClose()) browse::closeSoon(this);
}

void UserFormView::focusAsked() {
    const int f = logic_->form().takeFocus();
    // A value outside the entries, such as a negative one, leaves focus where it is.
    if (f >= 0 && f < int(entries_.size())) entries_[f]->setFocus();
}

void UserFormView::showState() {
    const browse::FormDecl& d = logic_->form().decl();
    setWindowTitle(q(logic_->form().caption()));
    for (int i = 0; i < int(entries_.size()); ++i) {
        entries_[i]->setText(q(browse::entryText(logic_->form().record(), d.fields[i].field, d.fields[i].picture)));
        entries_[i]->setEnabled(logic_->form().fieldEnabled(i));
    }
    clear_->setVisible(logic_->canClearPassword());
    browse::BrowseLogic* rights = logic_->rights();
    if (!rights) {
        list_->setRowCount(0);
        return;
    }
    // Until the list exists, or if the form closed before it was made, the table stays empty.
    browse::showPage(list_, *rights);
}

void UserFormView::windowOpened() {
    // It may grow, never shrink below the size it opened with; its layout does the rest.
    setMinimumSize(size());
    opened_ = true;
    // The rows are measured once the window is shown, so the first page matches the visible table.
    act([this] { logic_->windowOpened(visibleRows()); });
}

void UserFormView::windowActivated() {
    // Skipped while a step runs, so a redraw cannot overwrite the entries in the middle of it.
    if (opened_ && !busy_) showState();
}

void UserFormView::windowResized() {
    if (!opened_ || !logic_->rights()) return;
    act([this] { logic_->rights()->resized(visibleRows()); });
}

bool UserFormView::mayClose() {
    if (busy_) return false;
    commitAll();
    // This step returns a result, so it runs outside act; busy_ still keeps other steps out while
    // the close question is open.
    busy_ = true;
    const bool allow = logic_->mayClose();
    busy_ = false;
    showState();
    focusAsked();
    // "Yes" to the save question saved: the window closes once the save asks it to.
    if (!allow && logic_->wantsClose()) browse::closeSoon(this);
    return allow;
}

void UserFormView::windowClosed() { logic_->closed(); }

bool UserFormView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            // rowAt gives -1 below the last row, so a click there, or any button other than the
            // left one, only focuses the list; rowChosen counts from 1, e.g. the top row 0 is
            // passed as 1.
            const int row = list_->rowAt(int(m->position().y()));
            if (row >= 0 && m->button() == Qt::LeftButton)
                act([this, row] {
                    if (auto* r = logic_->rights()) r->rowChosen(row + 1);
                });
            list_->setFocus();
            return true;
        }
        case QEvent::MouseButtonDblClick: return true;  // does nothing here
        case QEvent::Wheel: {
            // The wheel is consumed here, so the table never scrolls on its own; the logic's page
            // decides what shows.
            const auto s = browse::scrollForWheel(*static_cast<QWheelEvent*>(event));
            act([this, s] {
                if (auto* r = logic_->rights()) r->scroll(s);
            });
            return true;
        }
        default: break;
        }
    }
    return rt::ProcedureWindow::eventFilter(watched, event);
}

}  // namespace sh::users

namespace sh {

void UPDATEUSUARIOS() {
    auto logic = std::make_unique<users::UserForm>();
    // When open fails, for example because the door marks could not be read, no window is made.
    if (!logic->open()) return;
    // The window takes over the logic and keeps it until it is destroyed.
    sh::browse::runWindow(new users::UserFormView(std::move(logic)));
}

}  // namespace sh
