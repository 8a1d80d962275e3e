#pragma once
// The billing window's filter over the invoice headers: the window's values (period,
// coverage, invoice state, presentation) and the conditions "Filtrar" puts in force. The
// conditions name the values, so the list reads them as they stand when it reads.
#include <string>
#include <vector>

#include "runtime/storage/record.h"

namespace factura::invoices {

inline constexpr const char* kOriginalText = "A - Presentación Original";
inline constexpr const char* kAllText = "Z - Todos";
inline constexpr int kAllPresentations = 22;

struct InvoiceFilter {
    long period = 0;     // LocPeriodo; 0 = none
    long coverage = 27;  // Loc:Cobertura; 0 = none
    int state = 3;       // Loc:EstadoFactura: 1 normal, 2 annulled, 3 all
    int pres = 1;        // Pres: 1 original, 2 to 21 complements, 22 all
    std::string presText = kOriginalText;

    // "Filtrar": the period goes to the first of its month and every value set becomes a
    // condition. "Ver Todos": the values are cleared and no condition stays.
    void apply();
    void clear();
    // The header belongs to the current centre and meets the conditions in force.
    bool passes(const rt::Record& header) const;
    // The same conditions as header fields held at one value, set into `values`: the list
    // reads them as a range of an index instead of passing every header through passes().
    std::vector<rt::Fld> range(rt::Record& values) const;
    // The conditions as the window's filter expression reads.
    std::string expression() const;

private:
    bool byPresentation() const;
    bool byPeriod_ = false, byCoverage_ = false, byPres_ = false;
    int byState_ = 3;
};

}  // namespace factura::invoices
