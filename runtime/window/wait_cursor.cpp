/*
 * Counts nested wait scopes in a shared depth; only under a QApplication does it set the override
 * cursor, and it restores it just where it was set.
 */
#include "runtime/window/wait_cursor.h"

#include <QApplication>

namespace rt {

namespace {
int g_depth = 0;
}

WaitCursor::WaitCursor() {
    ++g_depth;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        shown_ = true;
    }
}

WaitCursor::~WaitCursor() {
    --g_depth;
    if (shown_) QApplication::restoreOverrideCursor();
}

int WaitCursor::depth() { return g_depth; }

}  // namespace rt
