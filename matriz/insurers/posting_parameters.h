#pragma once
// A coverage's accounting parameters at one centre (MutCtble), without a display: the
// posting-kind rule, which keeps only the credit account of the chosen kind, and the
// checks of "Aceptar".
#include <optional>
#include <string>

#include "runtime/storage/record.h"

namespace matriz::insurers {

inline constexpr const char* kNoMainData = "Error al registrar Datos principales... abortando";
inline constexpr const char* kNoDebtor = "Especifique el CÓDIGO CONTABLE del Deudor";
// A blank voucher type makes every posting of the coverage fail later; it is asked here.
inline constexpr const char* kNoVoucherType = "Especifique el Tipo de COMPROBANTE contable";
inline constexpr const char* kNoPostingKind = "Especifique el item de registración";
inline constexpr const char* kNoCreditAccount = "Especifique la Cuenta Contable(HABER)";
inline constexpr const char* kNoTotalAccount = "Especifique la Cuenta Contable \"Total Comprobante\" .. (DEBE)";

// The credit account of posting kind 1 to 4; invalid for any other kind.
rt::Fld creditAccount(long kind);

// Clears the credit accounts of the other kinds (all four when no kind is chosen) and
// returns the one the form shows (invalid: none).
rt::Fld applyPostingKind(rt::Record& mut4);

struct PostingRefusal {
    std::string message;
    rt::Fld focus{};
    bool abandon = false;  // the form gives up without writing
};
std::optional<PostingRefusal> checkPostingParameters(const rt::Record& mut4);

}  // namespace matriz::insurers
