#pragma once
// What the storage must tell the clerk of, found deep inside a read where no message can
// be shown (a journal set aside because it did not belong to its database): kept until
// the storage verb that reached it returns, and shown then.
#include <string>

namespace rt {

void addStorageNotice(std::string text);
// Shows each notice added since the last call, once; the current error stays.
void tellStorageNotices();

}  // namespace rt
