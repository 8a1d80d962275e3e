#pragma once
// The billing window's two lists as declarations: the invoice headers of the current
// centre that pass the window's filter, and the lines of the header highlighted there.
// Their texts and colours come from invoice_texts.h.
#include <memory>
#include <string>
#include <vector>

#include "factura/invoices/invoice_filter.h"
#include "shared/browse/declaration.h"

namespace factura::invoices {

// The header list's columns, left to right.
enum HeaderColumn {
    HMes,
    HStatus,
    HPosted,
    HCoverage,
    HMutual,
    HAfiliados,
    HTipo,
    HNumero,
    HFacturado,
    HPres,
    HConcepto,
    HEstado,
    HHandEdited,
    HValorKm,
};
// The line list's columns, left to right.
enum LineColumn {
    LAfiliado,
    LLetra,
    LNombre,
    LTipoDial,
    LSesiones,
    LImporte,
    LCodFact,
    LKms,
    LTipoOtros,
    LModFact,
    LOps,
    LEstado,
    LFud,
    LOtrosDatos,
    LFactura,
    LNumAux1,
    LDistDeclarada,
    LCoverage,
};

// What the lines follow: the code of the header highlighted in the header list.
struct LineSource {
    long headerCode = 0;
};

// `buttons`: the window's own buttons that act on the highlighted header.
sh::browse::BrowseDecl list(std::shared_ptr<const InvoiceFilter> filter, std::vector<sh::browse::ExtraButton> buttons,
                            std::function<void()> headerForm);
sh::browse::BrowseDecl lineList(std::shared_ptr<const LineSource> source, std::function<void()> lineForm,
                                std::function<bool(long request)> rights);

// The coverage's name (blank when it is not in Mutuales).
std::string coverageName(long coverage);
// The presentation's name for messages: the complement's, "AGUDOS" or "CONSULTAS MÉDICAS".
std::string presentationName(long presentacion);
// The sum of the amounts of every line of the invoice (the "Total:" under the lines).
double lineTotal(long code);

}  // namespace factura::invoices
