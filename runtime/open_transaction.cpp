/*
 * Holds one process-wide rollback routine; rollback with none registered does nothing, and
 * registering again replaces it.
 */
#include "runtime/open_transaction.h"

namespace rt {

namespace {
std::function<void()>& routine() {
    static std::function<void()> r;
    return r;
}
}  // namespace

void rollbackOpenTransaction() {
    if (routine()) routine()();
}

void setOpenTransactionRollback(std::function<void()> rollback) { routine() = std::move(rollback); }

}  // namespace rt
