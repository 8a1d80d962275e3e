/*
 * Holds the shared Numerador declaration and the routine that hands out a counter row's next value
 * inside a unit of work covering the counter file, adding the row on its first use.
 */
#include "records/numerador.h"
#include "records/registry.h"

#include "runtime/errors.h"
#include "runtime/storage/data_file.h"
#include "runtime/storage/unit_of_work.h"

namespace rec {

const NumeradorFile& Numerador() {
    static const NumeradorFile file;
    return file;
}

namespace numerador {

namespace {
constexpr double kWaitSeconds = 1;  // for other stations, when the counter runs alone
}  // namespace

// On rc 0 the value is `first` for a new row or the old value plus one; with first 1 that gives 1,
// then 2, 3.
Taken takeNumber(rt::DataFile& counter, long row, const std::string& description, long first, bool rewriteDescription) {
    const auto& N = Numerador();
    rt::UnitOfWork unit(counter.storage());  // joins the caller's transaction, or is its own
    // A unit that fails to start returns its code with added false, before the record buffer is
    // touched.
    if (int rc = unit.start(kWaitSeconds, {&counter})) return {rc, false};
    counter.rec().clear();
    counter.rec().set(N.CODIGO, row);
    // Any code other than 0 or RecordNotFound skips both branches. It comes back unchanged, with
    // nothing written and no commit.
    int rc = counter.get(N.KeyNumerador);
    Taken taken{rc, false};
    if (rc == rt::RecordNotFound) {
        counter.rec().clear();
        counter.rec().set(N.CODIGO, row);
        counter.rec().set(N.DESCRIPCION, description);
        counter.rec().set(N.NUMERADOR, first);
        // added is true even when add fails, so callers check rc first.
        taken = {counter.add(), true};
    } else if (rc == 0) {
        if (rewriteDescription) counter.rec().set(N.DESCRIPCION, description);
        counter.rec().set(N.NUMERADOR, counter.rec().getLong(N.NUMERADOR) + 1);
        taken.rc = counter.put();
    }
    // The unit commits only after a successful write.
    if (taken.rc == 0) taken.rc = unit.commit();
    return taken;
}

}  // namespace numerador

namespace {
const Registered registered[] = {Registered(Numerador)};
}  // namespace

}  // namespace rec
