#pragma once
// Locks outside a transaction: the files are locked in a fixed order, one second each;
// when one is held by another station, those already taken are let go and the whole set
// is tried again, at most five times.
#include <initializer_list>
#include <vector>

#include "runtime/storage/data_file.h"

namespace sh {

class LockSet {
public:
    LockSet(std::initializer_list<rt::DataFile*> files, int tries = 5, int secondsEach = 1);
    ~LockSet() { unlock(); }
    LockSet(const LockSet&) = delete;
    LockSet& operator=(const LockSet&) = delete;

    // True when every file is locked; on false none is, and the current error is 32.
    bool locked() const { return locked_; }
    void unlock();

private:
    std::vector<rt::DataFile*> files_;
    bool locked_ = false;
};

}  // namespace sh
