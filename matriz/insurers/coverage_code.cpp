/*
 * Picks the code for a new coverage so that it never reuses a code that may still have rows.
 * lowestNewCoverageCode scans three files and returns one above the largest code found.
 * rememberDeletedCoverage raises the single ORDEN 1 row of MutualesAlto to a deleted coverage's
 * code, so that file's maximum already covers the code. deleteCoverage runs the Mutuales delete
 * link rule and that write inside one unit of work over both files. Each function opens the files
 * it touches through sh::OpenFiles for its own scope.
 */
#include "matriz/insurers/coverage_code.h"

#include <algorithm>

#include "records/mut_ctble.h"
#include "records/mutuales.h"
#include "records/mutuales_alto.h"
#include "records/mutuales_datos.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "shared/files/checkopen.h"
#include "shared/links/link_rules.h"
#include "shared/warnings/kept_error.h"
#include "shared/warnings/standard_warning.h"

namespace matriz::insurers {

namespace {

// The highest value of a field over a file, read in record order.
long long highest(const rt::FileDef& def, rt::Fld field) {
    rt::DataFile& f = rt::fileOf(def);
    sh::OpenFiles files{&f};
    rt::FileCursor rows(f);
    rows.setOrder();
    // top starts at 0, so an empty file counts as 0; when all three files are empty the new code
    // is 1.
    long long top = 0;
    while (rows.next() == 0) top = std::max(top, rows.rec().getLong(field));
    return top;
}

}  // namespace

long long lowestNewCoverageCode() {
    // Example: highest codes 12, 40 and 37 give a top of 40, so the new coverage gets 41.
    const long long top = std::max({highest(rec::MutualesAlto(), rec::MutualesAlto().CODIGO),
                                    highest(rec::MutCtble(), rec::MutCtble().CODIGO),
                                    highest(rec::MutualesDatos(), rec::MutualesDatos().CODIGOMUT)});
    return top + 1;
}

bool rememberDeletedCoverage(long long code) {
    const auto& MUT9 = rec::MutualesAlto();
    rt::DataFile& f = rt::fileOf(MUT9);
    sh::OpenFiles files{&f};
    rt::FileCursor row(f);
    row.rec().clear();
    row.rec().set(MUT9.ORDEN, 1);
    // A nonzero result means there is no ORDEN 1 row yet, so one is added holding the code.
    if (row.get(MUT9.KeyOrden) != 0) {
        row.rec().clear();
        row.rec().set(MUT9.ORDEN, 1);
        row.rec().set(MUT9.CODIGO, code);
        return row.add() == 0;
    }
    // The kept code only ever rises. Deleting 30 after 45 is kept leaves 45, and the next new code
    // is still above 30.
    if (row.rec().getLong(MUT9.CODIGO) >= code) return true;
    row.rec().set(MUT9.CODIGO, code);
    return row.put() == 0;
}

int deleteCoverage() {
    constexpr double kWait = 2;  // seconds, as the link rules wait
    rt::DataFile& coverages = rt::fileOf(rec::Mutuales());
    rt::DataFile& highest = rt::fileOf(rec::MutualesAlto());
    sh::OpenFiles files{&coverages, &highest};
    // The code is read from the buffer before the delete rule runs, so the code remembered is the
    // one being deleted.
    const long long code = coverages.rec().getLong(rec::Mutuales().CODIGO);
    rt::UnitOfWork tx(coverages.storage());
    // If the unit of work cannot start within kWait seconds on both files, nothing is deleted and
    // warning 34 is shown.
    if (tx.start(kWait, {&coverages, &highest}) != 0) {
        sh::STOREFILEERROR();
        sh::STANDARDWARNING(34, "Delete", coverages.decl().name);
        return 1;
    }
    // A failing link rule returns its own result before the code is remembered or the unit of work
    // committed.
    if (const int rc = sh::LINKDELETEMUTUALES(); rc != 0) return rc;
    // Because of the short circuit, commit is attempted only after the code was written.
    if (!rememberDeletedCoverage(code) || tx.commit() != 0) {
        sh::STOREFILEERROR();
        sh::STANDARDWARNING(17, highest.decl().name);
        return 1;
    }
    return 0;
}

}  // namespace matriz::insurers
