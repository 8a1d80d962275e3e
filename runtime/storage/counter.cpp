/*
 * Takes a counter's next number: it reads the row by key, then raises it by one or adds it with 1,
 * and the number is reported only after the unit commits.
 */
#include "runtime/storage/counter.h"

#include "runtime/errors.h"
#include "runtime/storage/unit_of_work.h"

namespace rt {

int takeCounter(DataFile& file, Key key, Fld number, long long& taken, double wait) {
    UnitOfWork unit(file.storage());
    if (int rc = unit.start(wait, {&file})) return rc;
    // Kept so that a missing row is added from the caller's values rather than from whatever get
    // left in the record.
    const Record wanted = file.rec();
    int rc = file.get(key);
    if (rc == 0) {
        file.rec().set(number, file.rec().getLong(number) + 1);
        rc = file.put();
    } else if (rc == RecordNotFound) {
        file.rec() = wanted;
        file.rec().set(number, 1);
        rc = file.add();
    }
    if (rc == 0) rc = unit.commit();
    if (rc == 0) taken = file.rec().getLong(number);
    return rc;
}

}  // namespace rt
