#pragma once
// A guard over the writes made while one unit of work runs: as long as it is armed, a
// write (add, put, delete, empty) to a file of the unit's storage that the unit does not
// name, or one made when the unit's transaction is no longer open, is refused with error
// 48 and reported. Such a write would not be undone with the unit: the billing run frame
// arms one for every run, so that no engine writes outside its run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class DataFile;
class Storage;
class UnitOfWork;

class WriteGuard {
public:
    // Arms the guard over `files` of `unit` (started already); `owner` names who writes
    // (the run's procedure) in the report.
    WriteGuard(const UnitOfWork& unit, const std::vector<DataFile*>& files, std::string owner);
    ~WriteGuard();
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

    // Ends the guard before it goes out of scope (the unit committed).
    void disarm();

    // 0 when the write may go on; otherwise 48, set as the current error, after the report.
    static int check(DataFile& file, std::string_view verb);

private:
    bool allows(DataFile& file) const;

    const UnitOfWork& unit_;
    Storage* storage_;
    std::vector<const DataFile*> files_;
    std::string owner_;
    WriteGuard* outer_ = nullptr;
    bool armed_ = true;
};

// Lifts every armed guard while it lives: a test plays another station's write through the
// run's own connection, since the folder's lock keeps a real one out while the run holds it.
class GuardsLifted {
public:
    GuardsLifted();
    ~GuardsLifted();
    GuardsLifted(const GuardsLifted&) = delete;
    GuardsLifted& operator=(const GuardsLifted&) = delete;

private:
    WriteGuard* saved_;
};

// What a refused write reports: the file's name, the verb ("add", "put", "delete",
// "empty") and the guard's owner. Tests make it a failure of the test; without one the
// refusal shows only as the write's error. Returns the one it replaces.
using GuardBreach = std::function<void(const std::string& file, std::string_view verb, const std::string& owner)>;
GuardBreach setGuardBreach(GuardBreach breach);

}  // namespace rt
