/*
 * Takes each file's lock in list order inside the constructor and retries the whole set on a
 * refusal; unlock, also run by the destructor, releases every file together.
 */
#include "shared/files/lock_set.h"

namespace sh {

LockSet::LockSet(std::initializer_list<rt::DataFile*> files, int tries, int secondsEach) : files_(files) {
    for (int attempt = 0; attempt < tries && !locked_; ++attempt) {
        size_t taken = 0;
        while (taken < files_.size() && files_[taken]->lock(secondsEach) == 0) ++taken;
        if (taken == files_.size()) {
            locked_ = true;
            break;
        }
        // Only the files taken before the refusal are released, so a failed attempt leaves none of
        // its locks held.
        for (size_t i = 0; i < taken; ++i) files_[i]->unlock();
    }
}

void LockSet::unlock() {
    if (!locked_) return;
    for (auto* f : files_) f->unlock();
    locked_ = false;
}

}  // namespace sh
