/*
 * Builds a form's window from its declaration and keeps it in step with the form logic. The
 * constructor gives each field a row in a grid: the top area, a tab page or a group box.
 * makeControl connects each widget so that a user action first commits every entry's text to the
 * record and then runs one logic step through act. act refuses to nest; after the step, showState
 * re-reads every field from the logic, the focus moves where the logic asks, and the window closes
 * if the logic wants it to. showing_ keeps the widgets' own signals from reaching the logic while
 * showField writes them.
 */
#include "shared/browse/form_view.h"

#include <algorithm>
#include <map>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "runtime/messages/message_service.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/key_alerts.h"
#include "runtime/window/popup_menu.h"
#include "shared/browse/child_table.h"
#include "shared/browse/field_text.h"
#include "shared/browse/page_list.h"
#include "shared/browse/pictures.h"
#include "shared/widgets/fitting_scroll.h"

namespace sh::browse {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// prompt, control, note or lookup button; a looked-up name follows its button into the last
constexpr int kColumns = 4;
// Rows a memo shows when its field declares no line count.
constexpr int kMemoLines = 3;
// Widest a memo starts, in average characters, however long its picture.
constexpr int kMemoChars = 60;
constexpr int kDescriptionChars = 30;  // the name beside a looked-up field, at least

// Where the next field goes: a grid (the window's top, a tab page or a group box) and its
// next free row.
struct Place {
    QGridLayout* grid = nullptr;
    // Incremented as each field or group box takes a row, so the grid fills downwards.
    int row = 0;
};

}  // namespace

FormView::FormView(std::unique_ptr<FormLogic> logic, QWidget* parent)
    : rt::ProcedureWindow(parent), logic_(std::move(logic)) {
    const FormDecl& d = logic_->decl();
    auto* outer = new QVBoxLayout(this);
    // The fields scroll when the window would not fit the screen; the buttons stay in sight.
    auto* body = new QWidget;
    auto* bodyRows = new QVBoxLayout(body);
    bodyRows->setContentsMargins(0, 0, 0, 0);
    // The top grid comes first in the body, above the tabs, and holds every field that names no
    // declared tab.
    Place top{new QGridLayout};
    bodyRows->addLayout(top.grid);
    std::map<std::string, Place> pages;
    if (!d.tabs.empty()) {
        tabs_ = new QTabWidget(body);
        for (const Tab& t : d.tabs) {
            auto* page = new QWidget(tabs_);
            // Fields find their page by tab title, so the map is keyed by it.
            pages[t.title] = Place{new QGridLayout(page)};
            // Row 999 lies far below any field row and takes all the spare height.
            pages[t.title].grid->setRowStretch(999, 1);  // fields stand at the top of the page
            tabs_->addTab(page, q(t.title));
        }
        bodyRows->addWidget(tabs_, 1);
    } else {
        bodyRows->addStretch(1);  // fields stand at the top
    }
    fields_.resize(d.fields.size());
    // The group box the previous field stood in, by the grid holding it.
    std::map<QGridLayout*, std::pair<std::string, Place>> boxes;
    for (int i = 0; i < int(d.fields.size()); ++i) {
        const FormField& f = d.fields[i];
        auto page = pages.find(f.tab);
        // A field whose tab names no declared page, an empty name included, goes to the top grid.
        Place& area = page == pages.end() ? top : page->second;
        Place* at = &area;
        if (!f.box.empty()) {
            // Only an unbroken run of fields naming the same box in the same grid shares one box,
            // and a field with no box ends the run. Boxes declared as A, A, none, A give two boxes
            // titled A, the second lower down.
            auto& open = boxes[area.grid];
            if (open.first != f.box || !open.second.grid) {
                auto* box = new QGroupBox(q(f.box), area.grid->parentWidget() ? area.grid->parentWidget() : this);
                open = {f.box, Place{new QGridLayout(box)}};
                area.grid->addWidget(box, area.row++, 0, 1, kColumns);
            }
            at = &open.second;
        } else {
            boxes.erase(area.grid);
        }
        // The widgets get the box's or page's widget as parent before they are placed in its grid;
        // a grid with no widget falls back to the window.
        makeControl(i, at->grid->parentWidget() ? at->grid->parentWidget() : this);
        FieldControls& c = fields_[i];
        if (!f.box.empty()) c.box = qobject_cast<QGroupBox*>(at->grid->parentWidget());
        const int row = at->row++;
        // A child list carries its title inside its own widget (see makeControl), so it takes the
        // whole row with no prompt cell.
        if (logic_->control(i) == Control::ChildList) {
            at->grid->addWidget(c.control, row, 0, 1, kColumns);
            continue;
        }
        at->grid->addWidget(c.prompt, row, 0);
        // A button keeps its own width, whatever else its column holds.
        at->grid->addWidget(c.control, row, 1, c.button ? Qt::AlignLeft : Qt::Alignment());
        if (c.note) at->grid->addWidget(c.note, row, 2);
        if (c.lookup) {
            // The name stands right after the button, whatever a note widens that column to.
            auto* beside = new QHBoxLayout;
            beside->addWidget(c.lookup);
            beside->addWidget(c.description, 1);
            at->grid->addLayout(beside, row, 2, 1, 2);
        }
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
        // The entries are committed but the result is not checked, so the logic's cancel runs even
        // when an entry refuses its text.
        connect(cancel_, &QPushButton::clicked, this, [this] {
            commitAll();
            act([this] { logic_->cancel(); });
        });
    }
    // The room the window needs besides the fields: the outer margins, the gap above the buttons
    // and the button row. A negative spacing counts as none.
    const QMargins m = outer->contentsMargins();
    const QSize reserve(m.left() + m.right(),
                        m.top() + m.bottom() + std::max(0, outer->spacing()) + ok_->sizeHint().height());
    // A form that grows with its window scales its controls itself and stays small.
    if (d.grows)
        outer->addWidget(body, 1);
    else
        outer->addWidget(new FittingScrollArea(body, reserve, this), 1);
    outer->addLayout(buttons);
    setWindowTitle(q(logic_->caption()));
    // opened_ is still false here, so the signals the widgets raise while they are first filled
    // reach no logic.
    showState();
}

FormView::~FormView() {
    // The controls outlive the logic while the window is taken down: what they signal then
    // (an entry losing the focus) must not reach it.
    for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

// Makes the widgets of the field's control kind, keeps them in fields_[i] and connects their
// signals. Every kind sets c.control, which the lines after the switch and showField rely on.
void FormView::makeControl(int i, QWidget* parent) {
    const FormField& f = logic_->decl().fields[i];
    FieldControls& c = fields_[i];
    c.prompt = new QLabel(q(f.prompt), parent);
    // A control other than an entry hands its value to the logic at once.
    auto user = [this, i](std::function<void()> step) {
        if (showing_ || busy_ || !opened_ || hasClosed()) return;
        commitAll();
        act(step);
    };
    switch (logic_->control(i)) {
    case Control::Entry: makeEntry(i, parent); break;
    case Control::Radios: {
        c.control = new QWidget(parent);
        auto* grid = new QGridLayout(c.control);
        grid->setContentsMargins(0, 0, 0, 0);
        c.radios = new QButtonGroup(c.control);
        // Choices fill f.lines rows left to right, with perRow rounded up: 5 choices in 2 lines
        // give 3 per row, at (0,0) (0,1) (0,2) (1,0) (1,1). With no choices the loop never runs,
        // so the zero perRow is never divided by.
        const int rows = f.lines > 0 ? f.lines : 1;
        const int perRow = (int(f.choices.size()) + rows - 1) / rows;
        for (int k = 0; k < int(f.choices.size()); ++k) {
            auto* radio = new QRadioButton(q(f.choices[k].text), c.control);
            // A button's id is its choice's index, which idClicked hands back and showField
            // compares with radioChosen.
            c.radios->addButton(radio, k);
            grid->addWidget(radio, k / perRow, k % perRow);
        }
        connect(c.radios, &QButtonGroup::idClicked, this,
                [this, i, user](int k) { user([this, i, k] { logic_->radioClicked(i, k); }); });
        break;
    }
    case Control::Check:
        c.check = new QCheckBox(q(f.text), parent);
        c.control = c.check;
        connect(c.check, &QCheckBox::clicked, this,
                [this, i, user](bool on) { user([this, i, on] { logic_->checkClicked(i, on); }); });
        break;
    case Control::DropList:
        c.drop = new QComboBox(parent);
        c.control = c.drop;
        // activated comes only from the user, not from setCurrentIndex in showField. The item's
        // text is copied before the step runs.
        connect(c.drop, &QComboBox::activated, this, [this, i, user](int k) {
            const std::string text = fields_[i].drop->itemText(k).toStdString();
            user([this, i, text] { logic_->dropAccepted(i, text); });
        });
        break;
    case Control::Memo: {
        c.memo = new QPlainTextEdit(parent);
        c.control = c.memo;
        c.memo->setTabChangesFocus(true);
        // Ctrl+' asks the logic to put back the field's earlier value, after the entries are
        // committed.
        auto* keys = new rt::KeyAlerts(c.memo, [this, i](QKeyCombination, const QString&) {
            commitAll();
            act([this, i] { logic_->restoreHistory(i); });
        });
        keys->alert(QKeyCombination(Qt::ControlModifier, Qt::Key_Apostrophe));
        // As wide as its text's line, up to a comfortable reading width.
        const int chars = std::clamp(entryWidth(f.picture), 10, kMemoChars);
        c.memo->setMinimumWidth(chars * c.memo->fontMetrics().averageCharWidth());
        const int lines = f.lines > 0 ? f.lines : kMemoLines;
        // The height covers the given lines plus the frame and a few pixels of margin, and is
        // fixed so the row never grows with the text.
        c.memo->setFixedHeight(c.memo->fontMetrics().lineSpacing() * lines + 4 * c.memo->frameWidth() + 8);
        // Each change reaches the logic at once, not through act, and is ignored only while
        // widgets are being written, before opening or after closing. When the logic refuses the
        // text, showField puts the logic's text back and the cursor goes to the end; showField
        // sets showing_, so that rewrite does not come back here.
        connect(c.memo, &QPlainTextEdit::textChanged, this, [this, i] {
            if (showing_ || !opened_ || hasClosed()) return;
            QPlainTextEdit* memo = fields_[i].memo;
            if (!logic_->memoEdited(i, memo->toPlainText().toStdString())) {
                showField(i);
                memo->moveCursor(QTextCursor::End);
            }
        });
        break;
    }
    // Pictures and texts only show what the logic gives and raise no signal.
    case Control::Picture:
        c.picture = new QLabel(parent);
        c.control = c.picture;
        break;
    case Control::Button:
        c.button = new QPushButton(q(f.text), parent);
        c.control = c.button;
        connect(c.button, &QPushButton::clicked, this,
                [this, i, user] { user([this, i] { logic_->fieldAccepted(i); }); });
        break;
    case Control::Text:
        c.text = new QLabel(parent);
        c.control = c.text;
        break;
    case Control::ChildList: {
        const ChildList& list = *f.childList;
        c.control = new QWidget(parent);
        auto* row = new QHBoxLayout(c.control);
        row->setContentsMargins(0, 0, 0, 0);
        auto* left = new QVBoxLayout;
        // The prompt label shows the list's title above the table instead of in the grid's first
        // column.
        c.prompt->setText(q(list.title));
        c.prompt->setParent(c.control);
        left->addWidget(c.prompt);
        c.child = childTable(list, c.control);
        left->addWidget(c.child, 1);
        row->addLayout(left, 1);
        auto* right = new QVBoxLayout;
        // The buttons keep their declared order, because the keys and the double click below call
        // them by position: 0 for Insert, 1 for Return and 2 for Delete.
        for (int b = 0; b < int(list.buttons.size()); ++b) {
            auto* button = new QPushButton(q(list.buttons[b]), c.control);
            connect(button, &QPushButton::clicked, this,
                    [this, i, b, user] { user([this, i, b] { logic_->childButton(i, b); }); });
            c.childButtons.push_back(button);
            right->addWidget(button);
        }
        right->addStretch(1);
        row->addLayout(right);
        // A single click only marks the row in the logic, where rows count from 1, and commits
        // nothing; a double click also runs button 1.
        connect(c.child, &QTableWidget::cellClicked, this, [this, i](int r, int) {
            if (ChildRows* rows = logic_->childRows(i)) rows->choose(r + 1);
        });
        connect(c.child, &QTableWidget::cellDoubleClicked, this, [this, i, user](int r, int) {
            if (ChildRows* rows = logic_->childRows(i)) rows->choose(r + 1);
            user([this, i] { logic_->childButton(i, 1); });
        });
        makeChildPaging(i);
        // With no modifier, a scroll key moves a paged list by a line, by a page or to an end, and
        // redraws it. Any other key runs a button or hands the typed text to the rows.
        auto* keys = new rt::KeyAlerts(c.child, [this, i, user](QKeyCombination k, const QString& typed) {
            if (const auto s = scrollForKey(k.key()); s && k.keyboardModifiers() == Qt::NoModifier) {
                if (ChildRows* rows = logic_->childRows(i); rows && rows->pages()) {
                    rows->scroll(*s);
                    showField(i);
                    return;
                }
            }
            if (k.key() == Qt::Key_Insert)
                user([this, i] { logic_->childButton(i, 0); });
            else if (k.key() == Qt::Key_Delete)
                user([this, i] { logic_->childButton(i, 2); });
            else if (k.key() == Qt::Key_Return)
                user([this, i] { logic_->childButton(i, 1); });
            else if (ChildRows* rows = logic_->childRows(i)) {
                rows->typed(typed.toStdString());
                showField(i);
            }
        });
        keys->alert(QKeyCombination(Qt::Key_Insert));
        keys->alert(QKeyCombination(Qt::Key_Delete));
        // The alert listens for Ctrl+Return while the handler matches on the key alone, so that
        // combination runs button 1.
        keys->alert(QKeyCombination(Qt::ControlModifier, Qt::Key_Return));
        // Only a paged list needs its scroll keys, since an unpaged table holds every row and
        // moves through them itself.
        if (const ChildRows* rows = logic_->childRows(i); rows && rows->pages())
            for (auto k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End})
                keys->alert(QKeyCombination(k));
        keys->alertTyping();
        break;
    }
    }
    // The tip shows on hovering and in the status bar; the buddy lets the prompt's shortcut focus
    // the control.
    c.control->setToolTip(q(f.tip));
    c.control->setStatusTip(q(f.tip));
    c.prompt->setBuddy(c.control);
    if (!f.note.empty()) c.note = new QLabel(q(f.note), parent);
}

namespace {
// Passes the wheel over a paged child list on to its rows.
class WheelToRows : public QObject {
public:
    WheelToRows(QObject* parent, std::function<void(Scroll)> scrolled) : QObject(parent), scrolled_(scrolled) {}

protected:
    // Every wheel event over the viewport is taken and never reaches the table, which holds only
    // one page. Each event moves one line, whatever the size of the turn.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Wheel) return false;
        scrolled_(scrollForWheel(*static_cast<QWheelEvent*>(e)));
        return true;
    }

private:
    std::function<void(Scroll)> scrolled_;
};
}  // namespace

// Runs only for child lists, once their table exists.
void FormView::makeChildPaging(int i) {
    FieldControls& c = fields_[i];
    ChildRows* rows = logic_->childRows(i);
    if (!rows) return;
    {
        c.child->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(c.child, &QWidget::customContextMenuRequested, this, [this, i](const QPoint& at) {
            ChildRows* r = logic_->childRows(i);
            // No menu appears while a step runs, before opening, or when the rows give no menu
            // text.
            if (!r || busy_ || !opened_ || r->popupText().empty()) return;
            const int row = fields_[i].child->rowAt(at.y());
            // A right click on a row chooses that row and redraws first, so the menu acts on the
            // row under the pointer. A click below the last row keeps the row already chosen.
            if (row >= 0) r->choose(row + 1);
            showField(i);
            const int chosen = rt::popupMenu(r->popupText(), fields_[i].child->viewport()->mapToGlobal(at));
            commitAll();
            // The menu choice goes to the logic after the entries are committed.
            act([this, i, chosen] { logic_->childPopup(i, chosen); });
        });
    }
    if (!rows->pages()) return;
    // The table holds only the present page, so its own bar would not cover the rows; the logic
    // scrolls instead.
    c.child->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter is a child of the table, so it is deleted with it.
    c.child->viewport()->installEventFilter(new WheelToRows(c.child, [this, i](Scroll s) {
        if (ChildRows* r = logic_->childRows(i); r && !busy_) {
            r->scroll(s);
            showField(i);
        }
    }));
}

// A page is as long as the table's viewport has room for, so this needs laid-out sizes; it runs
// after opening and on each resize.
void FormView::pageChildren() {
    for (int i = 0; i < int(fields_.size()); ++i)
        if (ChildRows* rows = logic_->childRows(i); rows && rows->pages() && fields_[i].child) {
            rows->pageSize(visibleRows(fields_[i].child));
            showField(i);
        }
}

void FormView::windowResized() {
    if (resizer_.window) RESIZECONTROLS(resizer_);
    // Not before opening, when the sizes are not final, nor while a step runs.
    if (opened_ && !busy_) pageChildren();
}

void FormView::makeEntry(int i, QWidget* parent) {
    const FormField& f = logic_->decl().fields[i];
    FieldControls& c = fields_[i];
    c.entry = new PictureEntry(logic_->record(), f, parent);
    c.control = c.entry;
    // editingFinished comes on Return or when the entry loses the focus. Only this entry is
    // committed, and a refused text stops here with the entry focused.
    connect(c.entry, &QLineEdit::editingFinished, this, [this, i] {
        if (busy_ || !opened_ || hasClosed()) return;
        if (!commit(i)) return;
        act([this, i] { logic_->fieldAccepted(i); });
    });
    auto* keys = new rt::KeyAlerts(c.entry, [this, i](QKeyCombination, const QString&) {
        commitAll();
        act([this, i] { logic_->restoreHistory(i); });
    });
    keys->alert(QKeyCombination(Qt::ControlModifier, Qt::Key_Apostrophe));
    if (f.lookup) {
        c.lookup = new QPushButton("...", parent);
        // Just wide enough for its three dots plus 16 pixels of frame.
        c.lookup->setFixedWidth(c.lookup->fontMetrics().horizontalAdvance("...") + 16);
        c.description = new QLabel(parent);
        c.description->setMinimumWidth(kDescriptionChars * c.description->fontMetrics().averageCharWidth());
        QSizePolicy keep = c.description->sizePolicy();
        // A hidden name keeps its room, so the row does not shift when a name appears or goes.
        keep.setRetainSizeWhenHidden(true);
        c.description->setSizePolicy(keep);
        connect(c.lookup, &QPushButton::clicked, this, [this, i] {
            commitAll();
            act([this, i] { logic_->lookupButton(i); });
        });
    }
}

bool FormView::commit(int field) {
    const FieldControls& c = fields_[field];
    // Fields other than entries, and entries that are disabled or hidden, count as committed and
    // keep their text.
    if (!c.entry || !logic_->fieldEnabled(field) || !logic_->fieldVisible(field)) return true;
    if (c.entry->commit(logic_->record())) return true;
    // The entry that holds the form back comes into sight, on its tab and scrolled to.
    showPageOf(c.entry);
    // There is a scroll area only when the form does not grow.
    if (auto* scroll = findChild<FittingScrollArea*>()) scroll->ensureWidgetVisible(c.entry);
    c.entry->setFocus();
    return false;
}

void FormView::showPageOf(QWidget* control) {
    if (tabs_)
        for (int t = 0; t < tabs_->count(); ++t)
            if (tabs_->widget(t)->isAncestorOf(control)) tabs_->setCurrentIndex(t);
}

// Fields go in declared order, and the first refusal stops the rest, which stay uncommitted.
bool FormView::commitAll() {
    for (int i = 0; i < int(fields_.size()); ++i)
        if (!commit(i)) return false;
    return true;
}

void FormView::okPressed() {
    if (!commitAll()) return;
    act([this] { logic_->accept(); });
}

// A step asked for while another runs, or after closing, is dropped. Afterwards every widget is
// redrawn from the logic and the focus goes where the logic asks. A close the logic wants waits
// until the present event is over.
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
    // An index outside the fields, such as -1, means no field asked for the focus.
    const int f = logic_->takeFocus();
    if (f < 0 || f >= int(fields_.size())) return;
    // A check that refused a field on another page shows that page.
    showPageOf(fields_[f].control);
    fields_[f].control->setFocus();
}

void FormView::showState() {
    // showing_ stays set throughout, so the widgets written here raise nothing that reaches the
    // logic.
    showing_ = true;
    setWindowTitle(q(logic_->caption()));
    if (tabs_)
        for (int t = 0; t < tabs_->count(); ++t) tabs_->setTabVisible(t, logic_->tabVisible(t));
    for (int i = 0; i < int(fields_.size()); ++i) showField(i);
    // A box stands only while one of its fields does.
    std::map<QGroupBox*, bool> boxShown;
    for (int i = 0; i < int(fields_.size()); ++i)
        if (QGroupBox* box = fields_[i].box) boxShown[box] = boxShown[box] || logic_->fieldVisible(i);
    for (auto [box, shown] : boxShown) box->setVisible(shown);
    // A text or prompt that changed resizes its grid: a grid inside another layout keeps
    // the sizes it took before unless told, and would cut the new text.
    for (QGridLayout* grid : findChildren<QGridLayout*>()) grid->invalidate();
    showing_ = false;
}

// Writes one field's widgets from the logic. It restores the caller's showing_, so it can run
// inside showState or on its own.
void FormView::showField(int i) {
    const FormField& f = logic_->decl().fields[i];
    FieldControls& c = fields_[i];
    const bool shown = logic_->fieldVisible(i);
    const bool was = showing_;
    showing_ = true;
    // A child list keeps its title as its prompt.
    if (f.control != Control::ChildList) c.prompt->setText(q(logic_->prompt(i)));
    for (QWidget* w :
         {static_cast<QWidget*>(c.prompt), c.control, static_cast<QWidget*>(c.lookup), static_cast<QWidget*>(c.note)})
        if (w) w->setVisible(shown);
    c.control->setEnabled(logic_->fieldEnabled(i));
    if (c.lookup) c.lookup->setEnabled(logic_->fieldEnabled(i));
    const rt::Record& r = logic_->record();
    switch (logic_->control(i)) {
    case Control::Entry: {
        // What the user typed and has not handed over yet stays, unless the record's value
        // behind the entry changed meanwhile.
        std::string value = entryText(r, f.field, entryPicture(f));
        // c.shown holds the record's text the entry last showed. With "12" shown and "13" typed
        // but not committed, the entry keeps "13"; once the record holds "20", the entry shows
        // "20".
        if (!c.shown || *c.shown != value) {
            c.entry->showValue(r);
            c.shown = std::move(value);
        }
        break;
    }
    case Control::Radios: {
        const int chosen = logic_->radioChosen(i);
        c.radios->setExclusive(false);  // so that none may be checked
        for (auto* b : c.radios->buttons()) b->setChecked(c.radios->id(b) == chosen);
        c.radios->setExclusive(true);
        break;
    }
    case Control::Check: c.check->setChecked(logic_->checked(i)); break;
    case Control::DropList: {
        const auto& choices = logic_->choices(i);
        // The list is refilled only when the number of choices changes, and setCurrentIndex then
        // picks an item without raising activated.
        if (c.drop->count() != int(choices.size())) {
            c.drop->clear();
            for (const Choice& choice : choices) c.drop->addItem(q(choice.text));
        }
        c.drop->setCurrentIndex(logic_->dropChosen(i));
        break;
    }
    case Control::Memo:
        // The memo is rewritten only when its text differs, so the cursor stays and textChanged
        // does not fire needlessly.
        if (const QString text = q(logic_->memoText(i)); c.memo->toPlainText() != text) c.memo->setPlainText(text);
        break;
    case Control::Picture: {
        const QString name = q(logic_->pictureName(i));
        // The label's object name remembers the picture shown, so an unchanged name loads nothing;
        // a name with no picture shows as text.
        if (c.picture->objectName() == name) break;
        c.picture->setObjectName(name);
        const QPixmap picture = pictureNamed(name.toStdString());
        if (picture.isNull())
            c.picture->setText(name);
        else
            c.picture->setPixmap(picture);
        break;
    }
    case Control::Button: break;
    case Control::Text: c.text->setText(q(logic_->shownText(i))); break;
    case Control::ChildList:
        if (const ChildRows* rows = logic_->childRows(i)) {
            showChildRows(c.child, *rows);
            for (int b = 0; b < int(c.childButtons.size()); ++b) {
                c.childButtons[b]->setVisible(rows->buttonVisible(b));
                c.childButtons[b]->setEnabled(rows->buttonEnabled(b));
            }
        }
        break;
    }
    // A text computed by the declaration replaces the check's or button's caption, or else the
    // prompt set above.
    if (f.textIf && f.control != Control::Text) {  // a text line shows it through shownText
        const QString text = q(f.textIf(*logic_));
        if (c.check)
            c.check->setText(text);
        else if (c.button)
            c.button->setText(text);
        else
            c.prompt->setText(text);
    }
    if (c.description) {
        const auto text = logic_->description(i);
        c.description->setText(q(text.value_or("")));
        // Room for a usual name from the start, so that one appearing seldom moves the
        // entries; a longer one widens its column (and the window) and is read whole.
        const int usual = kDescriptionChars * c.description->fontMetrics().averageCharWidth();
        c.description->setMinimumWidth(std::max(usual, c.description->sizeHint().width()));
        // The name shows only when the logic gives one and the field is visible.
        c.description->setVisible(text.has_value() && shown);
    }
    showing_ = was;
}

void FormView::windowOpened() {
    int x = 0, y = 0;
    // A position the logic keeps moves the window; otherwise the logic learns where the window
    // opened. opened_ is still false, so moveEvent does not report this move.
    if (logic_->placement(x, y))
        move(x, y);
    else
        logic_->placed(pos().x(), pos().y());
    // From here on, user signals and moves reach the logic.
    opened_ = true;
    act([this] { logic_->windowOpened(); });
    // The opening step may have closed the window, which then takes no size.
    if (hasClosed()) return;
    pageChildren();
    if (logic_->decl().grows) {
        growFromLayout(*this, resizer_);
    } else {
        // The opening hid lines or filled texts: the window takes the size its fields now
        // ask for, so that no empty band stays below them and no scroll bar hides them.
        takeSize(wantedSize());
    }
}

void FormView::windowActivated() {
    // Each activation re-reads the whole form from the logic, unless a step is running or the
    // window is not yet open.
    if (opened_ && !busy_) showState();
}

bool FormView::mayClose() {
    // Closing is refused while a step runs. The logic is asked under busy_, so signals raised
    // meanwhile are dropped.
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

void FormView::windowClosed() {
    // The resizer's state is released before the logic hears of the close.
    RESIZEDISPOSE(resizer_);
    logic_->closed();
}

void closeSoon(rt::ProcedureWindow* window) {
    // With the window as context, the call is dropped if the window is deleted first; the
    // hasClosed check skips a window already closed.
    QTimer::singleShot(0, window, [window] {
        if (!window->hasClosed()) window->close();
    });
}

void FormView::moveEvent(QMoveEvent* e) {
    rt::ProcedureWindow::moveEvent(e);
    // Only moves after opening are reported, so the move that placed the window does not reach the
    // logic.
    if (opened_) logic_->moved(e->pos().x(), e->pos().y());
}

}  // namespace sh::browse
