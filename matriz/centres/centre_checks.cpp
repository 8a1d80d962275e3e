/*
 * Keeps the centre checks as an ordered table of field, failing test and message, and returns the
 * first one that fails. The unit test fills a UGL cursor with the centre's unit code, and any
 * nonzero result of the key lookup counts as an unknown unit.
 */
#include "matriz/centres/centre_checks.h"

#include <functional>

#include "records/centros.h"
#include "records/ugl.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace matriz::centres {

namespace {

bool blank(const rt::Record& r, rt::Fld f) { return rt::clip(r.getString(f)).empty(); }

bool holdsSemicolon(const rt::Record& r, rt::Fld f) { return r.getString(f).find(';') != std::string::npos; }

bool unknownUnit(const rt::Record& centre) {
    const auto& U = rec::UGL();
    rt::FileCursor units(rt::fileOf(U));
    units.rec().clear();
    units.rec().setFrom(U.CODIGO, centre, rec::Centros().UGL);
    // A nonzero get means no UGL row has that code.
    return units.get(U.KeyCodigo) != 0;
}

struct Check {
    rt::Fld field;
    std::function<bool(const rt::Record&)> fails;
    const char* message;
};

const std::vector<Check>& checks() {
    const auto& C = rec::Centros();
    // The table is built on the first call. Order matters: a blank unit is reported before the
    // lookup, and a blank name before a semicolon in it, since only the first failure is returned.
    static const std::vector<Check> all = {
        {C.UGL, [&C](const rt::Record& r) { return blank(r, C.UGL); }, kWithoutUnit},
        {C.UGL, unknownUnit, kUnknownUnit},
        {C.CODIGOCENTRO, [&C](const rt::Record& r) { return r.getLong(C.CODIGOCENTRO) == 0; }, kWithoutCode},
        {C.NOMBREEST, [&C](const rt::Record& r) { return blank(r, C.NOMBREEST); }, kWithoutName},
        {C.NOMBREEST, [&C](const rt::Record& r) { return holdsSemicolon(r, C.NOMBREEST); }, kSemicolonInName},
        {C.DOMICILIO, [&C](const rt::Record& r) { return holdsSemicolon(r, C.DOMICILIO); }, kSemicolonInStreet},
    };
    return all;
}

}  // namespace

std::optional<CentreRefusal> centreRefusal(const rt::Record& centre) {
    for (const Check& c : checks())
        if (c.fails(centre)) return CentreRefusal{c.field, c.message};
    return std::nullopt;
}

}  // namespace matriz::centres
