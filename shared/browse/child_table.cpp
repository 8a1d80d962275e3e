/*
 * Builds the read-only table of a child list from its declared headings and widths, and refills it
 * from a ChildRows. childTable is called once to make the widget. showChildRows is called each
 * time the rows change: it replaces the row count and items and moves the selection to the row
 * that ChildRows marks as current. iconNamed maps the few icon names the lists use to the current
 * style's standard icons.
 */
#include "shared/browse/child_table.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>

namespace sh::browse {

QTableWidget* childTable(const ChildList& list, QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setColumnCount(int(list.headers.size()));
    QStringList headers;
    for (const auto& h : list.headers) headers << QString::fromStdString(h);
    t->setHorizontalHeaderLabels(headers);
    const QFontMetrics metrics(t->font());
    int width = 0;
    // Widths are counted in characters and turned into pixels by the font's average character
    // width; a width of 10 at 7 px per character gives 70 px. Widths beyond the column count are
    // ignored.
    for (int c = 0; c < int(list.widths.size()) && c < t->columnCount(); ++c) {
        const int w = list.widths[c] * metrics.averageCharWidth();
        t->setColumnWidth(c, w);
        width += w;
    }
    t->horizontalHeader()->setStretchLastSection(true);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The minimum width is the sum of the column widths plus both frames and 2 px, so the declared
    // columns fit without a horizontal scroll bar. It is not set when no widths were declared.
    if (width > 0) t->setMinimumWidth(width + 2 * t->frameWidth() + 2);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setContextMenuPolicy(Qt::NoContextMenu);  // a child list's popup menu is empty
    return t;
}

void showChildRows(QTableWidget* t, const ChildRows& rows) {
    // Signals stay blocked while the items and selection are replaced, so selection handlers do
    // not fire for each intermediate step.
    const QSignalBlocker quiet(t);
    const auto cells = rows.cells();
    t->setRowCount(int(cells.size()));
    for (int r = 0; r < int(cells.size()); ++r)
        for (int c = 0; c < int(cells[r].size()) && c < t->columnCount(); ++c)
            t->setItem(r, c, new QTableWidgetItem(QString::fromStdString(cells[r][c])));
    // current() counts rows from 1, so current 3 selects table row 2; 0 or below leaves no row
    // selected.
    if (rows.current() > 0)
        t->selectRow(rows.current() - 1);
    else
        t->clearSelection();
}

QIcon iconNamed(const std::string& name) {
    // The system's icon files are not shipped: the ones the lists use map to the style's own.
    if (name == "Aceptar.ico" || name == "C4.ICO")
        return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    if (name == "Cancela.ico") return QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton);
    if (name == "OOOOH.ICO") return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // Any other name gives a null icon.
    return {};
}

}  // namespace sh::browse
