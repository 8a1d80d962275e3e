#include "matriz/insurers/coverage_code.h"

#include <algorithm>

#include "records/mut_ctble.h"
#include "records/mutuales_alto.h"
#include "records/mutuales_datos.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"

namespace matriz::insurers {

namespace {

// The highest value of a field over a file, read in record order.
long long highest(const rt::FileDef& def, rt::Fld field) {
    rt::DataFile& f = rt::fileOf(def);
    sh::OpenFiles files{&f};
    rt::FileCursor rows(f);
    rows.setOrder();
    long long top = 0;
    while (rows.next() == 0) top = std::max(top, rows.rec().getLong(field));
    return top;
}

}  // namespace

long long lowestNewCoverageCode() {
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
    if (row.get(MUT9.KeyOrden) != 0) {
        row.rec().clear();
        row.rec().set(MUT9.ORDEN, 1);
        row.rec().set(MUT9.CODIGO, code);
        return row.add() == 0;
    }
    if (row.rec().getLong(MUT9.CODIGO) >= code) return true;
    row.rec().set(MUT9.CODIGO, code);
    return row.put() == 0;
}

}  // namespace matriz::insurers
