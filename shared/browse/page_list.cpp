#include "shared/browse/page_list.h"

#include "shared/browse/child_table.h"

#include <algorithm>

#include <QHeaderView>
#include <QTableWidget>
#include <QWheelEvent>

#include "shared/browse/field_text.h"

namespace sh::browse {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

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

void setUpPageList(QTableWidget* list, QObject* filter) {
    list->verticalHeader()->hide();
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->viewport()->installEventFilter(filter);
}

int visibleRows(const QTableWidget* list) {
    const int rowHeight = std::max(1, list->verticalHeader()->defaultSectionSize());
    return std::max(1, list->viewport()->height() / rowHeight);
}

void showPage(QTableWidget* list, const BrowseLogic& logic) {
    const auto& columns = logic.decl().columns;
    const auto& rows = logic.rows();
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
            // A text cut by its column's width shows whole when pointed at.
            const QFontMetrics metrics = list->fontMetrics();
            const bool cut = metrics.horizontalAdvance(text) + metrics.averageCharWidth() > list->columnWidth(c);
            item->setToolTip(cut ? text.trimmed() : QString());
            item->setTextAlignment(alignmentOf(columns[c], rows[r].record));
            item->setData(Qt::UserRole, q(rows[r].icons[c]));
            item->setIcon(iconNamed(rows[r].icons[c]));
        }
    if (logic.current() > 0)
        list->selectRow(logic.current() - 1);
    else
        list->clearSelection();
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

Scroll scrollForWheel(const QWheelEvent& e) { return e.angleDelta().y() > 0 ? Scroll::LineUp : Scroll::LineDown; }

}  // namespace sh::browse
