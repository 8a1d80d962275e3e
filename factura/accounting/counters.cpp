/*
 * Hands out the next number of a Numera counter row during a posting. An existing row is raised by
 * one and rewritten. A missing row is seeded from the highest number already in use: sale keys in
 * Ventas, movement numbers in the purchases, sales and journal, or minutes numbers of the "MI"
 * journal entries. The scans read records through FileCursor, and takeNumber writes through
 * Numera's shared buffer, so the caller reads the result from Taken rather than from the buffer.
 */
#include "factura/accounting/counters.h"

#include <algorithm>

#include "records/accounting_posting.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"

namespace factura::accounting {

namespace {

// The movement numbers of one fiscal year in a file keyed by (year, movement number).
template <class File>
long highestOfYear(const File& def, long year) {
    rt::DataFile& f = rt::fileOf(def);
    // An unopened file, such as purchases taken as optional, adds nothing to the maximum.
    if (!f.isOpen()) return 0;
    rt::FileCursor c(f);
    c.rec().set(def.CNT_EJERCI, double(year));
    // The range is limited to the given year's records, read in KeyClaveContable order.
    c.setRange({def.CNT_EJERCI}, c.rec());
    c.set(def.KeyClaveContable);
    long highest = 0;
    while (c.next() == 0) highest = std::max(highest, long(c.rec().getReal(def.CNT_CLAVE)));
    return highest;
}

}  // namespace

long highestSaleKey() {
    const auto& V = rec::Ventas();
    rt::FileCursor c(rt::fileOf(V));
    c.setOrder();
    long highest = 0;
    while (c.next() == 0) {
        const std::string key = c.rec().getString(V.CLAVE);
        if (!key.empty() && (key[0] == 'V' || key[0] == 'v'))
            highest = std::max(highest, long(rt::textToDecimal(std::string_view(key).substr(1)).toLong()));
    }
    return highest;
}

long highestMovement(long fiscalYear) {
    long highest = std::max(highestOfYear(rec::AliasCompras(), fiscalYear), highestOfYear(rec::Ventas(), fiscalYear));
    const auto& M = rec::MovCab();
    rt::FileCursor c(rt::fileOf(M));
    c.setOrder();
    while (c.next() == 0) highest = std::max(highest, long(c.rec().getReal(M.CLAVE)));
    return highest;
}

long highestMinutes() {
    const auto& M = rec::MovCab();
    rt::FileCursor c(rt::fileOf(M));
    c.setOrder();
    long highest = 0;
    while (c.next() == 0)
        if (rt::clip(c.rec().getString(M.TIPO)) == "MI") highest = std::max(highest, long(c.rec().getReal(M.NUMERO)));
    return highest;
}

Taken takeNumber(short code, short year, const char* description) {
    const auto& N = rec::Numera();
    rt::DataFile& f = rt::fileOf(N);
    f.rec().clear();
    f.rec().set(N.CODIGO, code);
    f.rec().set(N.EJERCICIO, year);
    Taken t;
    if (f.get(N.KEYCODIGO) == 0) {
        // An existing row is raised by one, so a stored 41 hands out 42.
        t.number = long(f.rec().getLong(N.NUMERO)) + 1;
        f.rec().set(N.NUMERO, t.number);
        t.rc = f.put();
        return t;
    }
    t.added = true;
    // Counters 8 and 3 are seeded without regard to the year. Every other code is seeded from the
    // movement numbers of `year`.
    const long highest = code == kSaleKeyCounter   ? highestSaleKey()
                         : code == kMinutesCounter ? highestMinutes()
                                                   : highestMovement(year);
    t.number = highest + 1;
    f.rec().clear();
    f.rec().set(N.CODIGO, code);
    f.rec().set(N.EJERCICIO, year);
    f.rec().set(N.DESCRIPCION, description);
    f.rec().set(N.NUMERO, t.number);
    t.rc = f.add();
    return t;
}

}  // namespace factura::accounting
