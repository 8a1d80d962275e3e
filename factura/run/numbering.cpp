/*
 * Takes numbers from Numerador's invoice and coverage counters and turns them into invoice codes
 * and vouchers. NUMERADORFACTURAS takes a number, builds the code from the centre and that number,
 * then checks through AliasFactCab that no header holds the code. Each failure returns a Numbered
 * with its text and the storage's code, or 0 where the refusal is not a storage error. The taken
 * number is read from Numerador's record once takeNumber succeeds.
 */
#include "factura/run/numbering.h"

#include <limits>

#include "records/fact_cab.h"
#include "records/numerador.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"

namespace factura {

namespace {
constexpr const char* kFacturas = "Numerador Facturas";
constexpr const char* kAborts = "|EL PROCESO SE ABORTARÁ";

// error stays 0 for refusals that are not storage failures, such as a code that is too large or
// already held.
Numbered failed(std::string message, int error) {
    Numbered n;
    n.error = error;
    n.message = std::move(message);
    return n;
}

// A header holds the code already (read through the second declaration, so that the
// header being built stays in FactCab's record).
int codeHeld(std::int32_t code, bool& held) {
    const auto& ACF = rec::AliasFactCab();
    auto& headers = rt::fileOf(ACF);
    headers.rec().clear();
    headers.rec().set(ACF.CODIGO, code);
    const int rc = headers.get(ACF.KeyCodigoRelation);
    // Not-found is the expected answer and returns 0 with held false; any other code is handed
    // back as a read failure.
    held = rc == 0;
    return rc == rt::RecordNotFound ? 0 : rc;
}
}  // namespace

std::optional<std::int32_t> invoiceCode(long centre, long counter) {
    if (centre < 0 || counter < 0) return std::nullopt;
    // The digits are joined as text, not added: centre 5 and counter 7 give "57", so 57. More than
    // ten digits never fits an int32, whose maximum is 2147483647, so such a code is refused
    // before stoll could overflow.
    const std::string digits = std::to_string(centre) + std::to_string(counter);
    if (digits.size() > 10) return std::nullopt;
    const long long code = std::stoll(digits);
    if (code > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(code);
}

Numbered NUMERADORFACTURAS(long centre) {
    const auto& N = rec::Numerador();
    auto& counter = rt::fileOf(N);
    const auto taken = rec::numerador::takeNumber(counter, rec::numerador::kFacturas, kFacturas, 1, true);
    if (taken.rc != 0)
        return failed(std::string(taken.added ? "Error al Iniciar Numerador de Facturas  ... "
                                              : "Error al Actualizar Numerador de Facturas  ... ") +
                          std::to_string(taken.rc),
                      taken.rc);
    // takeNumber leaves the taken number in Numerador's record.
    const long number = long(counter.rec().getLong(N.NUMERADOR));
    const auto code = invoiceCode(centre, number);
    if (!code)
        return failed("El código de factura del centro " + std::to_string(centre) + " con el número " +
                          std::to_string(number) + " excede el máximo admitido" + kAborts,
                      0);
    bool held = false;
    if (const int rc = codeHeld(*code, held); rc != 0)
        return failed("Error al leer el Cabezal de Facturación ... " + std::to_string(rc), rc);
    if (held)
        return failed("El código de factura " + std::to_string(*code) + " ya pertenece a otra factura" + kAborts, 0);
    Numbered n;
    n.ok = true;
    n.number = number;
    n.code = *code;
    return n;
}

Numbered NUMERADORCOBERTURA(int coverage) {
    const auto& N = rec::Numerador();
    auto& counter = rt::fileOf(N);
    const std::string name = std::to_string(coverage);
    const auto taken = rec::numerador::takeNumber(counter, rec::numerador::coverageRow(coverage),
                                                  "Numerador Cobertura: " + name, 1, false);
    if (taken.rc != 0)
        return failed(std::string(taken.added ? "Error al Agregar Numerador Automático de Factura Cobertura: "
                                              : "Error al Actualizar Numerador Automático de Factura Cobertura: ") +
                          name + "   ... abortando",
                      taken.rc);
    Numbered n;
    n.ok = true;
    n.number = long(counter.rec().getLong(N.NUMERADOR));
    return n;
}

std::optional<std::string> coverageVoucher(int coverage, long counter) {
    // Coverage 43 with counter 12 gives "4300000012". A counter of 100000000 or more would change
    // the coverage's digits, and a negative counter is refused too.
    constexpr long long kCounterDigits = 100000000;  // eight digits after the coverage's
    if (counter < 0 || counter >= kCounterDigits) return std::nullopt;
    return std::to_string(coverage * kCounterDigits + counter);
}

}  // namespace factura
