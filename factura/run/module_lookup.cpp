/*
 * Reads price rows of Modulos declarations by coverage, module code and type, and prices a line's
 * kilometres from three records handed in. The two-argument readModule and LOCALIZAMODULO take the
 * coverage and module type from the PacModul record in memory, so that row must be read before
 * them.
 */
#include "factura/run/module_lookup.h"

#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "runtime/storage/storage.h"

namespace factura {

int readModule(const rec::ModulosFile& modules, int coverage, std::string_view code, int type) {
    auto& prices = rt::fileOf(modules);
    // Cleared first, so fields of a row read earlier do not linger next to the three set below.
    prices.rec().clear();
    prices.rec().set(modules.COBERTURA, coverage);
    prices.rec().set(modules.MODULO, code);
    prices.rec().set(modules.TIPO, type);
    return prices.get(modules.KeyCobModTipo);
}

int readModule(const rec::ModulosFile& modules, std::string_view code) {
    const auto& PAC3 = rec::PacModul();
    const rt::Record& row = rt::fileOf(PAC3).rec();
    return readModule(modules, int(row.getLong(PAC3.CODIGOMUTUAL)), code, int(row.getLong(PAC3.TIPOMODULO)));
}

void LOCALIZAMODULO(std::string_view letter) {
    // Any nonzero code clears the record, not only a missing row.
    if (readModule(rec::AliasModulos(), letter) != 0) rt::fileOf(rec::AliasModulos()).rec().clear();
}

rt::Decimal IMPORTEKMS(const rt::Record& pacModul, const rt::Record& line, const rt::Record& modulo) {
    const auto& PAC3 = rec::PacModul();
    const auto& FAC1 = rec::FacCue();
    const auto& MOD = rec::Modulos();
    return pacModul.getDecimal(PAC3.DISTANCIA) * rt::Decimal(2) * rt::Decimal(line.getLong(FAC1.SESIONES)) *
           modulo.getDecimal(MOD.VALORKM);
}

}  // namespace factura
