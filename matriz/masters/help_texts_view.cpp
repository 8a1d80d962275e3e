/*
 * A Qt window that edits a help question and its answers, while every decision stays in
 * QuestionForm. The constructor builds the question entry, a read-only number entry, the answer
 * table with three side buttons, and OK and Cancel. It wires each event so that it first calls
 * commit() to copy the typed question into the form record, then runs one logic step through
 * act(). act() blocks re-entry, redraws from the logic with showState() and queues a close when
 * the logic asks. UPDATEAYUDA opens the logic first and shows the window only if that succeeds.
 */
#include "matriz/masters/help_texts_view.h"
#include "shared/browse/procedures.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "matriz/masters/help_texts.h"
#include "runtime/messages/message_service.h"
#include "runtime/window/key_alerts.h"
#include "runtime/window/popup_menu.h"
#include "shared/browse/field_text.h"

namespace matriz::help_texts {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
// These are indexes into the form declaration's fields: the question is field 0 and the number is
// field 1.
constexpr int kQuestionField = 0;
constexpr int kNumberField = 1;
}  // namespace

using sh::browse::Button;
using sh::browse::ListKey;
using sh::browse::Scroll;

QuestionView::QuestionView(std::unique_ptr<QuestionForm> logic, QWidget* parent)
    : rt::ProcedureWindow(parent), logic_(std::move(logic)) {
    const auto& form = logic_->form().decl();
    auto* outer = new QVBoxLayout(this);

    auto* grid = new QGridLayout;
    auto* questionPrompt = new QLabel(q(form.fields[kQuestionField].prompt), this);
    question_ = new QLineEdit(this);
    // The entry's maximum length comes from the field's picture, so typing cannot exceed what the
    // record can hold.
    question_->setMaxLength(sh::browse::entryWidth(form.fields[kQuestionField].picture));
    questionPrompt->setBuddy(question_);
    auto* numberPrompt = new QLabel(q(form.fields[kNumberField].prompt), this);
    number_ = new QLineEdit(this);
    number_->setEnabled(false);  // the form numbers the question itself
    number_->setAlignment(Qt::AlignRight);
    grid->addWidget(questionPrompt, 0, 0);
    grid->addWidget(question_, 0, 1);
    grid->addWidget(numberPrompt, 0, 2);
    grid->addWidget(number_, 0, 3);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    // Ctrl+' in the question entry commits the text, then runs the form's restoreHistory for the
    // question field.
    auto* history = new rt::KeyAlerts(question_, [this](QKeyCombination, const QString&) {
        commit();
        act([this] { logic_->form().restoreHistory(kQuestionField); });
    });
    history->alert(QKeyCombination(Qt::ControlModifier, Qt::Key_Apostrophe));

    auto* listRow = new QHBoxLayout;
    const auto& decl = logic_->answers().decl();
    list_ = new QTableWidget(this);
    list_->setColumnCount(int(decl.columns.size()));
    QStringList headers;
    for (const auto& c : decl.columns) headers << q(c.header);
    list_->setHorizontalHeaderLabels(headers);
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The scroll bar is off and the viewport's events are filtered, so every scroll goes through
    // the answers logic. The table shows only what rows() returns.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->viewport()->installEventFilter(this);
    listRow->addWidget(list_, 1);
    auto* side = new QVBoxLayout;
    // The texts follow Button(0), Button(1), Button(2), because button i sends Button(i) to
    // press().
    const std::string texts[3] = {decl.labels.insert, decl.labels.change, decl.labels.erase};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(q(texts[i]), this);
        const auto b = Button(i);
        connect(buttons_[i], &QPushButton::clicked, this, [this, b] {
            commit();
            act([this, b] { logic_->answers().press(b); });
        });
        side->addWidget(buttons_[i]);
    }
    side->addStretch(1);
    listRow->addLayout(side);
    outer->addLayout(listRow, 1);
    // Besides the navigation keys, Insert, Delete and Ctrl+Return go to listKey. Ctrl+Return is
    // the only Return combination registered.
    auto* keys = new rt::KeyAlerts(list_, [this](QKeyCombination k, const QString&) { listKey(k); });
    for (auto k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                   Qt::Key_Insert, Qt::Key_Delete})
        keys->alert(QKeyCombination(k));
    keys->alert(QKeyCombination(Qt::ControlModifier, Qt::Key_Return));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    ok_ = new QPushButton(q(form.okText), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(q(form.cancelText), this);
    bottom->addWidget(ok_);
    bottom->addWidget(cancel_);
    outer->addLayout(bottom);
    connect(ok_, &QPushButton::clicked, this, [this] {
        commit();
        act([this] { logic_->form().accept(); });
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        commit();
        act([this] { logic_->form().cancel(); });
    });

    resize(560, 340);
    // The entries and rows are filled from the logic before the window is first shown.
    showState();
}

QuestionView::~QuestionView() = default;

QPushButton* QuestionView::answerButton(Button b) const { return buttons_[int(b)]; }

// Counts the rows that fit in the viewport; for example, 200 px at 30 px per row gives 6. The
// max(1) covers both a zero row height and a viewport shorter than one row.
int QuestionView::visibleRows() const {
    const int rowHeight = std::max(1, list_->verticalHeader()->defaultSectionSize());
    return std::max(1, list_->viewport()->height() / rowHeight);
}

// The text is stored only when it differs from the record's formatted value, so an untouched entry
// never rewrites the field. The callers ignore the result of storeText.
bool QuestionView::commit() {
    const auto& f = logic_->form().decl().fields[kQuestionField];
    const std::string text = question_->text().toStdString();
    if (text == sh::browse::entryText(logic_->form().record(), f.field, f.picture)) return true;
    return sh::browse::storeText(logic_->form().record(), f.field, f.picture, text);
}

void QuestionView::act(const std::function<void()>& step) {
    // busy_ drops events that arrive while a step is running, and a closed window takes no more
    // steps.
    if (busy_ || hasClosed()) return;
    busy_ = true;
    guarded(step);
    busy_ = false;
    showState();
    // A non-negative takeFocus from the form sends the focus back to the question entry.
    if (logic_->form().takeFocus() >= 0) question_->setFocus();
    if (logic_->form().wantsClose())
        QTimer::singleShot(0, this, [this] {
            if (!hasClosed()) close();
        });
}

// Redraws the title, both entries and the table, reusing the existing items. current() counts rows
// from 1, and 0 means no row.
void QuestionView::showState() {
    auto& form = logic_->form();
    const auto& fields = form.decl().fields;
    setWindowTitle(q(form.caption()));
    question_->setText(
        q(sh::browse::entryText(form.record(), fields[kQuestionField].field, fields[kQuestionField].picture)));
    number_->setText(q(sh::browse::entryText(form.record(), fields[kNumberField].field, fields[kNumberField].picture)));
    auto& answers = logic_->answers();
    const auto& rows = answers.rows();
    list_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < list_->columnCount(); ++c) {
            auto* item = list_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                list_->setItem(r, c, item);
            }
            item->setText(q(rows[r].cells[c]));
        }
    if (answers.current() > 0)
        list_->selectRow(answers.current() - 1);
    else
        list_->clearSelection();
    // Each of the three buttons is enabled as the answers logic says.
    for (int i = 0; i < 3; ++i) buttons_[i]->setEnabled(answers.enabled(Button(i)));
}

void QuestionView::listKey(QKeyCombination key) {
    auto& a = logic_->answers();
    switch (key.key()) {
    case Qt::Key_Up: act([&a] { a.scroll(Scroll::LineUp); }); return;
    case Qt::Key_Down: act([&a] { a.scroll(Scroll::LineDown); }); return;
    case Qt::Key_PageUp: act([&a] { a.scroll(Scroll::PageUp); }); return;
    case Qt::Key_PageDown: act([&a] { a.scroll(Scroll::PageDown); }); return;
    case Qt::Key_Home: act([&a] { a.scroll(Scroll::First); }); return;
    case Qt::Key_End: act([&a] { a.scroll(Scroll::Last); }); return;
    case Qt::Key_Insert: act([&a] { a.key(ListKey::Insert); }); return;
    case Qt::Key_Delete: act([&a] { a.key(ListKey::Delete); }); return;
    case Qt::Key_Return: act([&a] { a.key(ListKey::CtrlEnter); }); return;
    default: return;
    }
}

// The visible row count lets the logic size its page. The focus is set only if the step did not
// close the window.
void QuestionView::windowOpened() {
    opened_ = true;
    act([this] { logic_->windowOpened(visibleRows()); });
    if (!hasClosed()) question_->setFocus();
}

void QuestionView::windowActivated() {
    // Reactivation redraws from the logic, but never before the window has opened or while a step
    // runs.
    if (opened_ && !busy_) showState();
}

// Refuses to close while a step runs. The entry is committed so the form judges the typed text,
// and busy_ is held during mayClose so that events raised by its question are dropped.
bool QuestionView::mayClose() {
    if (busy_) return false;
    commit();
    busy_ = true;
    const bool allow = logic_->form().mayClose();
    busy_ = false;
    showState();
    return allow;
}

void QuestionView::windowClosed() { logic_->form().closed(); }

// All mouse and wheel events on the table viewport are consumed. Rows go to the logic counted from
// 1, so table row 0 is chosen as row 1.
bool QuestionView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport()) {
        auto& a = logic_->answers();
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            const int row = list_->rowAt(int(m->position().y()));
            // A click below the last row gives -1 and chooses nothing, but it still focuses the
            // list and a right click still opens the menu.
            if (row >= 0) act([&a, row] { a.rowChosen(row + 1); });
            list_->setFocus();
            if (m->button() == Qt::RightButton) {
                const int chosen = rt::popupMenu(a.popupText(), m->globalPosition().toPoint());
                // The menu's entries come from popupText, and the chosen index is passed to
                // popupChosen as it is.
                act([&a, chosen] { a.popupChosen(chosen); });
            }
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(event);
            const int row = list_->rowAt(int(m->position().y()));
            if (row >= 0 && m->button() == Qt::LeftButton)
                act([&a, row] {
                    a.rowChosen(row + 1);
                    a.key(ListKey::DoubleClick);
                });
            return true;
        }
        case QEvent::Wheel: {
            // A wheel turned up scrolls one line up; any other delta, zero included, scrolls one
            // line down.
            const Scroll s = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? Scroll::LineUp : Scroll::LineDown;
            act([&a, s] { a.scroll(s); });
            return true;
        }
        default: break;
        }
    }
    return rt::ProcedureWindow::eventFilter(watched, event);
}

}  // namespace matriz::help_texts

namespace matriz {

void UPDATEAYUDA() {
    auto logic = std::make_unique<help_texts::QuestionForm>(help_texts::form(), UPAYUDACUERPO);
    // When the logic fails to open, no window is created.
    if (!logic->open()) return;
    sh::browse::runWindow(new help_texts::QuestionView(std::move(logic)));
}

}  // namespace matriz
