#pragma once
// Rolls back the transaction this thread has open, if any. The storage layer registers
// the real routine; code above it that must roll back without naming files calls this.
#include <functional>

namespace rt {

void rollbackOpenTransaction();
void setOpenTransactionRollback(std::function<void()> rollback);

}  // namespace rt
