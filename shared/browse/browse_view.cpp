/*
 * Builds a Qt window from a BrowseLogic's declaration: order tabs, a table holding one page with
 * its own scroll bar, an optional progress bar, legends, a row text box, a child table, the
 * locator entry, five buttons with check boxes, option groups and extra buttons, and pictures.
 * Every user event goes through act(), which runs the step under guarded(), drops nested calls
 * while busy_ is set, and then redraws with showState(). showState copies the logic's state into
 * the widgets with showing_ set, so that signals raised by that copying are not fed back into the
 * logic. The window closes itself once the logic reports closing.
 */
#include "shared/browse/browse_view.h"

#include <algorithm>
#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "runtime/window/key_alerts.h"
#include "runtime/window/popup_menu.h"
#include "shared/browse/child_table.h"
#include "shared/browse/column_groups.h"
#include "shared/browse/field_text.h"
#include "shared/browse/page_list.h"
#include "shared/browse/pictures.h"

namespace sh::browse {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The window opens wide enough to show every column, up to what a laptop's screen leaves
// beside the buttons; wider lists scroll sideways.
constexpr int kWidestList = 1120;

// columns is the summed column width in pixels; both frames and 2 pixels are added, and the result
// is capped. For example, 600 with a 1-pixel frame gives 604, and 1500 gives 1120.
int listWidth(const QTableWidget* list, int columns) {
    return std::min(columns + 2 * list->frameWidth() + 2, kWidestList);
}

}  // namespace

BrowseView::BrowseView(std::unique_ptr<BrowseLogic> logic, QWidget* parent)
    : rt::ProcedureWindow(parent), logic_(std::move(logic)) {
    const BrowseDecl& d = logic_->decl();
    setWindowTitle(q(d.caption));

    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);

    // Tabs appear only for two or more orders. Tab indexes count from 0 and the logic's orders
    // from 1, hence i + 1.
    if (d.orders.size() > 1) {
        tabs_ = new QTabBar(this);
        for (const auto& o : d.orders) tabs_->addTab(q(o.tab));
        connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
            // showState's setCurrentIndex also emits currentChanged; without the showing_ check,
            // redrawing would choose the tab again.
            if (!showing_) act([this, i] { logic_->tabChosen(i + 1); });
        });
        left->addWidget(tabs_);
    }

    auto* listRow = new QHBoxLayout;
    list_ = new QTableWidget(this);
    list_->setColumnCount(int(d.columns.size()));
    list_->setHorizontalHeaderLabels(columnHeadings(d.columns));
    // The headings over column groups whose columns have headings of their own.
    groups_ = ColumnGroups::over(list_, d.columns, this);
    const QFontMetrics metrics(list_->font());
    list_->setMinimumWidth(listWidth(list_, setColumnWidths(list_, d.columns)));
    list_->horizontalHeader()->setStretchLastSection(true);
    // Every list of the system heads its columns at the left.
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->setWordWrap(false);
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The rows have a fixed height of one text line plus 6 pixels, which visibleRows relies on to
    // count a page.
    list_->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    setUpPageList(list_, this);
    list_->setStatusTip(q(d.statusText));
    listRow->addWidget(list_, 1);
    // The list never holds more than a page: its scroll bar is the browse's own.
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    // Positions 0 to 100 take the logic's thumb(); the bar never reflects the table's own
    // scrolling.
    scrollBar_->setRange(0, 100);
    scrollBar_->setPageStep(10);
    connect(scrollBar_, &QScrollBar::actionTriggered, this, &BrowseView::scrollAction);
    // A drag is acted on only when it ends, as one thumbDropped at the final position.
    connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] {
        const int at = scrollBar_->sliderPosition();
        act([this, at] { logic_->thumbDropped(at); });
    });
    listRow->addWidget(scrollBar_);
    if (groups_) left->addWidget(groups_);
    left->addLayout(listRow, 1);
    if (d.progressBar) {
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 100);
        bar->setValue(0);
        left->addWidget(bar);
        // Each step moves the bar one point and wraps to 0 after 100. Events are processed so the
        // bar repaints during a long read, but user input is excluded, so no click can start
        // another act meanwhile.
        logic_->showSteps([bar] {
            bar->setValue(bar->value() >= 100 ? 0 : bar->value() + 1);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    QBoxLayout* extraRow = nullptr;
    // This row exists only when extra buttons exist and are declared below; check boxes and option
    // groups then go into it too.
    if (d.extraButtonsBelow && !d.extraButtons.empty()) {
        extraRow = new QHBoxLayout;
        left->addLayout(extraRow);
    }
    for (const Legend& l : d.legends) {
        // It explains the icon column and does nothing.
        auto* legend = new QPushButton(iconNamed(l.icon), q(l.text), this);
        legend->setFlat(true);
        legend->setFocusPolicy(Qt::NoFocus);
        left->addWidget(legend);
    }
    if (d.rowText) {
        auto* row = new QHBoxLayout;
        auto* prompt = new QLabel(q(d.rowText->prompt), this);
        prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        rowText_ = new QPlainTextEdit(this);
        rowText_->setReadOnly(true);
        // For example, 3 lines give three line spacings plus both frames plus 8 pixels; 0 lines
        // count as 1.
        rowText_->setFixedHeight(QFontMetrics(rowText_->font()).lineSpacing() * std::max(d.rowText->lines, 1) +
                                 2 * rowText_->frameWidth() + 8);
        prompt->setBuddy(rowText_);
        row->addWidget(prompt);
        row->addWidget(rowText_, 1);
        left->addLayout(row);
    }
    if (d.childList) {
        auto* title = new QLabel(q(d.childList->title), this);
        child_ = childTable(*d.childList, this);
        left->addWidget(title);
        left->addWidget(child_, 1);
        // Table rows count from 0, ChildRows rows from 1.
        connect(child_, &QTableWidget::cellClicked, this, [this](int r, int) {
            if (ChildRows* rows = logic_->childRows()) rows->choose(r + 1);
        });
        // Typing in the child table goes straight to its rows and redraws just that table, outside
        // act.
        auto* childKeys = new rt::KeyAlerts(child_, [this](QKeyCombination, const QString& typed) {
            if (ChildRows* rows = logic_->childRows()) {
                rows->typed(typed.toStdString());
                showChildRows(child_, *rows);
            }
        });
        childKeys->alertTyping();
    }

    auto* entryRow = new QHBoxLayout;
    prompt_ = new QLabel(this);
    entry_ = new QLineEdit(this);
    // Accepted, or left after a change: the list locates on a value that is not blank.
    auto accepted = [this] {
        entry_->setModified(false);
        const std::string text = entry_->text().toStdString();
        act([this, text] { logic_->locatorEntryAccepted(text); });
        list_->setFocus();
    };
    connect(entry_, &QLineEdit::returnPressed, this, accepted);
    connect(entry_, &QLineEdit::editingFinished, this, [this, accepted] {
        // Leaving the entry counts only after a user edit, and never while showState is filling in
        // the widgets.
        if (!showing_ && entry_->isModified()) accepted();
    });
    entryRow->addWidget(prompt_);
    entryRow->addWidget(entry_, 1);
    left->addLayout(entryRow);

    auto* right = new QVBoxLayout;
    const Labels& l = d.labels;
    // The order of the texts matches Button's values, since Button(i) names each button and
    // button() indexes buttons_ by that value.
    const std::string texts[5] = {l.insert, l.change, l.erase, l.select, l.exit};
    for (int i = 0; i < 5; ++i) {
        buttons_[i] = new QPushButton(q(texts[i]), this);
        const auto b = Button(i);
        connect(buttons_[i], &QPushButton::clicked, this, [this, b] {
            list_->setFocus();
            act([this, b] { logic_->press(b); });
        });
        // Just before Exit is added, the extra controls and a stretch go into the right column, so
        // Exit sits alone at the bottom.
        if (b == Button::Exit) {
            for (const CheckBox& c : d.checkBoxes) {
                auto* box = new QCheckBox(q(c.text), this);
                box->setChecked(*c.value != 0);
                // The box writes the declared value directly; no act runs and nothing is redrawn.
                connect(box, &QCheckBox::toggled, this, [value = c.value](bool on) { *value = on ? 1 : 0; });
                (extraRow ? extraRow : right)->addWidget(box);
            }
            for (int o = 0; o < int(d.optionBoxes.size()); ++o) {
                const OptionBox& option = d.optionBoxes[o];
                auto* group = new QGroupBox(q(option.prompt), this);
                auto* radios = new QVBoxLayout(group);
                for (const auto& [text, value] : option.choices) {
                    auto* radio = new QRadioButton(q(text), group);
                    radio->setChecked(*option.value == value);
                    // Switching radios emits toggled(false) for the old one as well; only the one
                    // turned on acts.
                    connect(radio, &QRadioButton::toggled, this, [this, o, v = value](bool on) {
                        if (on) act([this, o, v] { logic_->optionChosen(o, v); });
                    });
                    radios->addWidget(radio);
                }
                (extraRow ? extraRow : right)->addWidget(group);
            }
            for (int e = 0; e < int(d.extraButtons.size()); ++e) {
                auto* extra = new QPushButton(q(d.extraButtons[e].text), this);
                connect(extra, &QPushButton::clicked, this, [this, e] {
                    list_->setFocus();
                    act([this, e] { logic_->pressExtra(e); });
                });
                extra_.push_back(extra);
                (extraRow ? extraRow : right)->addWidget(extra);
            }
            if (extraRow) extraRow->addStretch(1);
            right->addStretch(1);
        }
        right->addWidget(buttons_[i]);
    }
    outer->addLayout(right);
    if (!d.pictures.empty()) {
        auto* column = new QVBoxLayout;
        for (const std::string& name : d.pictures) {
            auto* picture = new QLabel(this);
            picture->setObjectName(q(name));
            picture->setPixmap(pictureNamed(name));
            column->addWidget(picture, 0, Qt::AlignHCenter);
        }
        column->addStretch(1);
        outer->addLayout(column);
    }

    auto* keys = new rt::KeyAlerts(list_, [this](QKeyCombination k, const QString& t) { listKey(k, t); });
    for (auto k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                   Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Space})
        keys->alert(QKeyCombination(k));
    // Ctrl is alerted only with Home, End and Return; other Ctrl keys reach listKey only as typed
    // text, if any.
    for (auto k : {Qt::Key_Home, Qt::Key_End, Qt::Key_Return}) keys->alert(QKeyCombination(Qt::ControlModifier, k));
    keys->alertTyping();
    for (const FunctionKey& f : d.functionKeys) {
        // Function key 1 maps to F1, 2 to F2, and so on.
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key(Qt::Key_F1 + f.number - 1)), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, n = f.number] { act([this, n] { logic_->pressFunctionKey(n); }); });
    }

    // Tall enough for a screenful of rows on a laptop, in the list and in its child list
    // alike; the frame keeps it inside its room.
    constexpr int kRowsShown = 12;
    // The height of a header, 12 fixed rows, a horizontal scroll bar and both frames.
    const auto rowsTall = [](QTableWidget* t) {
        return t->horizontalHeader()->sizeHint().height() + kRowsShown * t->verticalHeader()->defaultSectionSize() +
               t->horizontalScrollBar()->sizeHint().height() + 2 * t->frameWidth();
    };
    for (QTableWidget* t : {list_, child_})
        if (t) t->setMinimumHeight(rowsTall(t));
    // The minimum heights are set only long enough to read the layout's preferred height, then
    // cleared so the window can still shrink. The window opens 520 pixels wide and at least 480
    // tall.
    const int tall = layout()->sizeHint().height();
    for (QTableWidget* t : {list_, child_})
        if (t) t->setMinimumHeight(0);
    resize(520, std::max(480, tall));
    showState();
}

BrowseView::~BrowseView() = default;

QPushButton* BrowseView::button(Button b) const { return buttons_[int(b)]; }

int BrowseView::visibleRows() const { return browse::visibleRows(list_); }

void BrowseView::act(const std::function<void()>& step) {
    // A call made while a step runs (a signal raised by the step, or a form it opened) is dropped,
    // as is any call after the window closed.
    if (busy_ || hasClosed()) return;
    busy_ = true;
    guarded(step);
    busy_ = false;
    // windowActivated only records an activation that arrives while busy; it is handled here,
    // once, unless the logic is already closing.
    if (activatedMeanwhile_ && !logic_->closing()) {
        // The window got the focus back while a form it called was open.
        activatedMeanwhile_ = false;
        busy_ = true;
        guarded([this] { logic_->gotFocus(); });
        busy_ = false;
    }
    showState();
    stateShown();
    // A negative value means no button asked for the focus.
    if (const int b = logic_->takeFocusButton(); b >= 0) buttons_[b]->setFocus();
    // Closing waits until after the last state was shown.
    if (logic_->closing()) close();
}

void BrowseView::windowOpened() {
    if (logic_->decl().grows) growFromLayout(*this, resizer_);
    act([this] {
        // The page size is set before windowOpened so the first page fills the rows that are
        // visible.
        logic_->setPageSize(visibleRows());
        logic_->windowOpened();
    });
    list_->setFocus();
    // Once the window has been drawn standing.
    if (logic_->decl().onShown) QTimer::singleShot(0, this, [this] { act([this] { logic_->afterOpened(); }); });
}

void BrowseView::windowActivated() {
    if (busy_) {
        activatedMeanwhile_ = true;
        return;
    }
    act([this] {
        logic_->setPageSize(visibleRows());
        logic_->gotFocus();
    });
}

void BrowseView::windowResized() {
    // The controls are resized only when the resizer has a window.
    if (resizer_.window) RESIZECONTROLS(resizer_);
    act([this] { logic_->resized(visibleRows()); });
    // The group headings are placed after the page was redrawn at the new size.
    placeGroups();
}

void BrowseView::placeGroups() {
    if (groups_) groups_->place();
}

void BrowseView::windowClosed() { RESIZEDISPOSE(resizer_); }

void BrowseView::showState() {
    showing_ = true;
    // A column widened for a long text: the window makes room for it as far as it can.
    if (showPage(list_, *logic_)) list_->setMinimumWidth(listWidth(list_, columnsWidth(list_)));
    scrollBar_->setVisible(logic_->scrollBarVisible());
    scrollBar_->setValue(logic_->thumb());
    // Order 0 is shown as the first tab.
    if (tabs_) tabs_->setCurrentIndex(std::max(logic_->order(), 1) - 1);

    const Order& o = logic_->currentOrder();
    const bool entry = o.locator.kind == LocatorKind::Entry;
    prompt_->setVisible(entry);
    entry_->setVisible(entry);
    if (entry) {
        prompt_->setText(q(o.locator.prompt));
        entry_->setToolTip(q(o.locator.tip));
        entry_->setStatusTip(q(o.locator.tip));
        // A picture without an entry width leaves the length at 32767.
        entry_->setMaxLength(entryWidth(o.locator.picture) > 0 ? entryWidth(o.locator.picture) : 32767);
        entry_->setEnabled(logic_->locatorEnabled());
        // While the entry has the focus its text is left alone, so redrawing does not overwrite
        // what the user is typing.
        if (!entry_->hasFocus()) entry_->setText(q(logic_->locatorText()));
    }
    for (int i = 0; i < 5; ++i) {
        buttons_[i]->setVisible(logic_->visible(Button(i)));
        buttons_[i]->setEnabled(logic_->enabled(Button(i)));
    }
    if (rowText_) rowText_->setPlainText(q(logic_->rowText()));
    if (child_) {
        // The logic follows the highlighted row before the child rows are read, so the child table
        // matches the current row.
        guarded([this] { logic_->followRow(); });
        if (const ChildRows* rows = logic_->childRows()) showChildRows(child_, *rows);
    }
    showing_ = false;
}

void BrowseView::listKey(QKeyCombination key, const QString& text) {
    // A key that stands for nothing in the list (a Ctrl combination, say) is no event.
    if (!scrollForKey(key.key()) && text.isEmpty() &&
        !std::set<int>{Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Space}.count(
            key.key()))
        return;
    // keyToList turns the key and text into the logic's own list keys.
    act([this, key, text] { keyToList(*logic_, key, text); });
}

void BrowseView::scrollAction(int action) {
    const auto s = scrollForBar(action);
    if (!s) return;  // a drag acts when the thumb is let go
    act([this, s] { logic_->scroll(*s); });
    // The thumb shows the logic's position, not where the click moved it.
    scrollBar_->setSliderPosition(logic_->thumb());
}

void BrowseView::popupAt(QPoint global) {
    const int chosen = rt::popupMenu(logic_->popupText(), global);
    act([this, chosen] { logic_->popupChosen(chosen); });
}

bool BrowseView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            // rowAt gives -1 below the last row; such a click still focuses the list and may open
            // the menu, but chooses no row.
            const int row = list_->rowAt(int(m->position().y()));
            if (row >= 0) act([this, row] { logic_->rowChosen(row + 1); });
            list_->setFocus();
            if (m->button() == Qt::RightButton) popupAt(m->globalPosition().toPoint());
            // The press is consumed, so the table never selects on its own; the highlight comes
            // from the logic through showPage.
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(event);
            const int row = list_->rowAt(int(m->position().y()));
            if (row >= 0 && m->button() == Qt::LeftButton)
                act([this, row] {
                    // Choosing the row and the double-click key run in one act, so the window
                    // redraws once.
                    logic_->rowChosen(row + 1);
                    logic_->key(ListKey::DoubleClick);
                });
            return true;
        }
        case QEvent::Wheel: {
            const Scroll s = scrollForWheel(*static_cast<QWheelEvent*>(event));
            act([this, s] { logic_->scroll(s); });
            // Consuming the wheel keeps the table from scrolling itself; the logic moves the page
            // instead.
            return true;
        }
        default: break;
        }
    }
    return rt::ProcedureWindow::eventFilter(watched, event);
}

}  // namespace sh::browse
