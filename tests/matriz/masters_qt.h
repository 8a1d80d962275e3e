#pragma once
// Offscreen windows for the master-window tests: acting on open windows and their lists.
// Included after the storage headers, since Qt's "slots" keyword would clash with them.
#include <QApplication>
#include <QMouseEvent>
#include <QTableWidget>

#include "runtime/window/procedure_window.h"
#include "support/qt_environment.h"

namespace masters_test {

using testing_support::whenOpen;

// A double-click on a row of a list.
inline void doubleClick(QTableWidget* list, int row) {
    const QPointF at = QPointF(list->visualItemRect(list->item(row, 0)).center());
    QMouseEvent e(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &e);
}

// The list's column headings.
inline QStringList headings(QTableWidget* list) {
    QStringList out;
    for (int i = 0; i < list->columnCount(); ++i) out << list->horizontalHeaderItem(i)->text();
    return out;
}

}  // namespace masters_test
