/*
 * Shapes QTableWidget lists that show a browse logic's rows one page at a time. setUpPageList
 * turns off the vertical bar and selects whole rows. setColumnWidths sizes the columns from their
 * pictures and records whether long texts are cut. showPage fills the cells from logic.rows(),
 * widening columns as needed and marking the current row. Keys, wheel turns and scroll bar actions
 * become Scroll values or ListKey presses for the logic, which does the moving, and visibleRows
 * tells it how many rows a page holds.
 */
#include "shared/browse/page_list.h"

#include "shared/browse/child_table.h"

#include <algorithm>

#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QWheelEvent>

#include "shared/browse/field_text.h"

namespace sh::browse {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Item data role holding whether a cell keeps its own colour while its row is highlighted.
constexpr int kKeepColourRole = Qt::UserRole + 1;

// A highlighted cell whose colour is kept shows its text in that colour.
class KeptColours : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Highlighted text normally takes the palette's colour; a cell flagged with kKeepColourRole
    // that holds a foreground colour keeps that colour instead.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant colour = index.data(Qt::ForegroundRole);
        if (index.data(kKeepColourRole).toBool() && colour.isValid())
            option->palette.setColor(QPalette::HighlightedText, colour.value<QColor>());
    }
};

// A declared alignment wins. By default, numeric fields align right and everything else aligns
// left, including a column with no valid field.
Qt::Alignment alignmentOf(const Column& c, const rt::Record& r) {
    switch (c.align) {
    case Align::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Center: return Qt::AlignCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Default: break;
    }
    const bool number = c.field.valid() && isNumeric(r, c.field);
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

// The vertical bar is off because the logic scrolls the page. The caller's filter watches the
// viewport, and the delegate is owned by the list.
void setUpPageList(QTableWidget* list, QObject* filter) {
    list->verticalHeader()->hide();
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->viewport()->installEventFilter(filter);
    list->setItemDelegate(new KeptColours(list));
}

namespace {
// Name of the dynamic property that carries the flag on the table itself, read back by showPage.
const char* const kCutsLongTexts = "cutsLongTexts";
}  // namespace

bool cutsLongTexts(const QTableWidget* list) { return list->property(kCutsLongTexts).toBool(); }

// Sizes every column and returns their sum. With an average character of 6 pixels and a '0' of 7,
// padding is 12 and a 10-character picture asks for 82 pixels, unless twice the declared width is
// more. A text picture stops at kOpeningTextChars characters, and the least width is the heading
// plus 36 pixels. A positive maxChars caps the picture's characters and makes long texts cut
// rather than widen.
int setColumnWidths(QTableWidget* list, const std::vector<Column>& columns, int maxChars) {
    list->setProperty(kCutsLongTexts, maxChars > 0);
    // A value is neither wrapped nor cut.
    const QFontMetrics metrics(list->font());
    const QFontMetrics headerMetrics(list->horizontalHeader()->font());
    const int padding = 2 * metrics.averageCharWidth();
    // Digits and capitals are wider than the average character.
    const int charWidth = std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
    int total = 0;
    for (int i = 0; i < int(columns.size()); ++i) {
        const Column& c = columns[i];
        const auto* heading = list->horizontalHeaderItem(i);
        const int headingWidth = heading ? headerMetrics.horizontalAdvance(heading->text()) : 0;
        const int chars = maxChars > 0 ? std::min(entryWidth(c.picture), maxChars) : entryWidth(c.picture);
        int width = std::max(c.width * 2, chars * charWidth + padding);
        if (isTextPicture(c.picture)) width = std::min(width, kOpeningTextChars * charWidth + padding);
        width = std::max(width, headingWidth + 3 * padding);
        list->setColumnWidth(i, width);
        total += width;
    }
    return total;
}

int visibleRows(const QTableWidget* list) {
    // A zero row height counts as 1 so the division holds, and at least one row is reported; a
    // 200-pixel viewport with 24-pixel rows holds 8.
    const int rowHeight = std::max(1, list->verticalHeader()->defaultSectionSize());
    return std::max(1, list->viewport()->height() / rowHeight);
}

bool showPage(QTableWidget* list, const BrowseLogic& logic) {
    const auto& columns = logic.decl().columns;
    const auto& rows = logic.rows();
    const QFontMetrics metrics = list->fontMetrics();
    bool widened = false;
    // The row count follows the page and drops surplus rows; existing items are reused and missing
    // ones are made.
    list->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(columns.size()); ++c) {
            auto* item = list->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                list->setItem(r, c, item);
            }
            // The blanks that pad a text to its picture would only make Qt cut it short.
            QString text = q(rows[r].cells[c]);
            while (text.endsWith(QLatin1Char(' '))) text.chop(1);
            item->setText(text);
            item->setTextAlignment(alignmentOf(columns[c], rows[r].record));
            // The icon's name is kept under Qt::UserRole beside the icon itself.
            item->setData(Qt::UserRole, q(rows[r].icons[c]));
            item->setIcon(iconNamed(rows[r].icons[c]));
            // A text longer than its column widens it, the list scrolling sideways when it
            // must; in a list that cuts long texts it shows whole when pointed at.
            const int needed = metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth() +
                               (item->icon().isNull() ? 0 : list->iconSize().width() + 4);
            // The width needed is the text plus two average characters, plus the icon's width and
            // 4 pixels when the cell has an icon.
            const bool cut = needed > list->columnWidth(c);
            if (cut && !cutsLongTexts(list)) {
                list->setColumnWidth(c, needed);
                widened = true;
            }
            // A tip is set only for a cut text in a cutting list; otherwise it is cleared, so an
            // earlier text's tip does not stay.
            item->setToolTip(cut && cutsLongTexts(list) ? text.trimmed() : QString());
            const std::string& colour = rows[r].colours[c];
            // An empty colour clears the foreground, leaving the default.
            item->setData(Qt::ForegroundRole, colour.empty() ? QVariant() : QVariant(QColor(q(colour))));
            item->setData(kKeepColourRole, columns[c].colourHighlighted);
        }
    // current() counts rows from 1, and 0 means no row is chosen.
    if (logic.current() > 0)
        list->selectRow(logic.current() - 1);
    else
        list->clearSelection();
    // True when some column widened, so the caller can resize.
    return widened;
}

int columnsWidth(const QTableWidget* list) {
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c) total += list->columnWidth(c);
    return total;
}

std::optional<Scroll> scrollForKey(int key) {
    switch (key) {
    case Qt::Key_Up: return Scroll::LineUp;
    case Qt::Key_Down: return Scroll::LineDown;
    case Qt::Key_PageUp: return Scroll::PageUp;
    case Qt::Key_PageDown: return Scroll::PageDown;
    case Qt::Key_Home: return Scroll::First;
    case Qt::Key_End: return Scroll::Last;
    default: return std::nullopt;
    }
}

// Each wheel event moves one line, by the sign of its vertical turn; a zero, as from a sideways
// wheel, counts as down.
Scroll scrollForWheel(const QWheelEvent& e) { return e.angleDelta().y() > 0 ? Scroll::LineUp : Scroll::LineDown; }

// Other actions, such as dragging the slider, give no Scroll.
std::optional<Scroll> scrollForBar(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return Scroll::LineUp;
    case QAbstractSlider::SliderSingleStepAdd: return Scroll::LineDown;
    case QAbstractSlider::SliderPageStepSub: return Scroll::PageUp;
    case QAbstractSlider::SliderPageStepAdd: return Scroll::PageDown;
    case QAbstractSlider::SliderToMinimum: return Scroll::First;
    case QAbstractSlider::SliderToMaximum: return Scroll::Last;
    default: return std::nullopt;
    }
}

// Scroll keys go first whatever the modifiers, so Ctrl+Down also scrolls. Then come the list's own
// keys, with Return telling Ctrl apart. Any other key passes its text as a Character, and a key
// with no text is dropped.
void keyToList(BrowseLogic& logic, QKeyCombination key, const QString& text) {
    const bool ctrl = key.keyboardModifiers() & Qt::ControlModifier;
    if (const auto s = scrollForKey(key.key())) return logic.scroll(*s);
    switch (key.key()) {
    case Qt::Key_Insert: return logic.key(ListKey::Insert);
    case Qt::Key_Delete: return logic.key(ListKey::Delete);
    case Qt::Key_Return: return logic.key(ctrl ? ListKey::CtrlEnter : ListKey::Enter);
    case Qt::Key_Backspace: return logic.key(ListKey::Backspace);
    case Qt::Key_Space: return logic.key(ListKey::Space);
    default: break;
    }
    const std::string typed = text.toStdString();
    if (!typed.empty()) logic.key(ListKey::Character, typed);
}

}  // namespace sh::browse
