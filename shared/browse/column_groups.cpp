/*
 * Builds the row of group headings over a list's columns and keeps each label spanning its group.
 * over() scans runs of adjacent columns that share a group name and makes a raised label for each
 * run whose first column has its own header. A run whose first column has no header gets the group
 * name as that column's heading (columnHeadings) and so needs no label. place() recomputes each
 * label's geometry from the header's section positions; over connects it to column resizes, header
 * geometry changes and horizontal scrolling.
 */
#include "shared/browse/column_groups.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

namespace sh::browse {

QStringList columnHeadings(const std::vector<Column>& columns) {
    QStringList headings;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        // With groups "", "A", "A", "B", column 1 opens A and column 3 opens B; the group name
        // replaces only the empty header of such an opening column.
        const bool opensGroup = !c.group.empty() && (i == 0 || columns[i - 1].group != c.group);
        headings << QString::fromStdString(c.header.empty() && opensGroup ? c.group : c.header);
    }
    return headings;
}

ColumnGroups::ColumnGroups(QTableWidget* list, QWidget* parent) : QWidget(parent), list_(list) {}

ColumnGroups* ColumnGroups::over(QTableWidget* list, const std::vector<Column>& columns, QWidget* parent) {
    auto* row = new ColumnGroups(list, parent);
    for (int i = 0; i < int(columns.size());) {
        int last = i;
        while (last + 1 < int(columns.size()) && columns[last + 1].group == columns[i].group) ++last;
        if (!columns[i].group.empty() && !columns[i].header.empty()) {
            auto* heading = new QLabel(QString::fromStdString(columns[i].group), row);
            heading->setAlignment(Qt::AlignCenter);
            heading->setFrameShape(QFrame::Panel);
            heading->setFrameShadow(QFrame::Raised);
            row->headings_.push_back({i, last, heading});
        }
        i = last + 1;
    }
    // With no label to show, the widget is deleted and null tells the caller to lay out nothing.
    if (row->headings_.empty()) {
        delete row;
        return nullptr;
    }
    // The height is one line of the list's font plus 6 px for the labels' raised frame.
    row->setFixedHeight(QFontMetrics(list->font()).height() + 6);
    connect(list->horizontalHeader(), &QHeaderView::sectionResized, row, [row] { row->place(); });
    connect(list->horizontalHeader(), &QHeaderView::geometriesChanged, row, [row] { row->place(); });
    connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, row, [row] { row->place(); });
    return row;
}

void ColumnGroups::place() {
    const QHeaderView* header = list_->horizontalHeader();
    // The columns start where the list's viewport does, after its frame and row headings.
    const int offset =
        list_->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x() + list_->viewport()->x();
    // The offset is how far the list's left edge lies right of this row's, in window coordinates,
    // plus the viewport's x. sectionViewportPosition already accounts for scrolling. For example,
    // a list 10 px to the right with its viewport at x 1 puts column 0 at 11.
    for (const auto& h : headings_) {
        const int x = header->sectionViewportPosition(h.first) + offset;
        // The end is the right edge of the group's last column, so each label spans every column
        // of its run.
        const int end = header->sectionViewportPosition(h.last) + header->sectionSize(h.last) + offset;
        h.label->setGeometry(x, 0, end - x, height());
    }
}

}  // namespace sh::browse
