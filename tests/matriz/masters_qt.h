#pragma once
// Offscreen windows for the master-window tests: acting on the first open window of a type
// from inside whatever event loop runs then. Included after the storage headers, since Qt's
// "slots" keyword would clash with them.
#include <QApplication>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "runtime/window/procedure_window.h"

namespace masters_test {

// Acts on the first open window of type W (with that caption, when one is given).
template <class W>
void whenOpen(std::function<void(W&)> act, const QString& caption = {}) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act, caption] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<W*>(w);
            if (!found || !found->hasOpened() || found->hasClosed()) continue;
            if (!caption.isEmpty() && found->windowTitle() != caption) continue;
            timer->stop();
            timer->deleteLater();
            act(*found);
            return;
        }
    });
    timer->start();
}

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
