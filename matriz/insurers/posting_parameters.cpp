/*
 * Maps posting kinds 1 to 4 to MutCtble credit-account fields and clears the accounts of the kinds
 * not chosen. It also checks a MutCtble record in a fixed order and returns the first refusal it
 * finds. The refusal for missing main data abandons the form and sets no focus; each other refusal
 * names the field to focus.
 */
#include "matriz/insurers/posting_parameters.h"

#include "records/mut_ctble.h"

namespace matriz::insurers {

rt::Fld creditAccount(long kind) {
    const auto& MUT4 = rec::MutCtble();
    switch (kind) {
    case 1: return MUT4.CTAGRAVADO;
    case 2: return MUT4.CTANOGRAVADO;
    case 3: return MUT4.CTAEXENTA;
    case 4: return MUT4.CTABC;
    default: return {};
    }
}

rt::Fld applyPostingKind(rt::Record& mut4) {
    const rt::Fld shown = creditAccount(mut4.getLong(rec::MutCtble().AFECTACION));
    // Each kind's field is compared with the chosen one. For an invalid kind, shown is an empty
    // Fld, so all four accounts are set to 0.
    for (long k = 1; k <= 4; ++k)
        if (creditAccount(k) != shown) mut4.set(creditAccount(k), 0);
    return shown;
}

std::optional<PostingRefusal> checkPostingParameters(const rt::Record& r) {
    const auto& MUT4 = rec::MutCtble();
    if (r.getLong(MUT4.CODIGO) == 0 || r.getLong(MUT4.CENTRO) == 0) return PostingRefusal{kNoMainData, {}, true};
    if (r.getReal(MUT4.TERCERO) == 0) return PostingRefusal{kNoDebtor, MUT4.TERCERO};
    if (r.getString(MUT4.COMPROBANTE).empty()) return PostingRefusal{kNoVoucherType, MUT4.COMPROBANTE};
    if (r.getLong(MUT4.AFECTACION) == 0) return PostingRefusal{kNoPostingKind, MUT4.AFECTACION};
    bool anyCredit = false;
    // Any non-zero credit account passes this check, not only the chosen kind's. The refusal
    // focuses the chosen kind's field.
    for (long k = 1; k <= 4; ++k) anyCredit = anyCredit || r.getLong(creditAccount(k)) != 0;
    if (!anyCredit) return PostingRefusal{kNoCreditAccount, creditAccount(r.getLong(MUT4.AFECTACION))};
    if (r.getLong(MUT4.CTATOTAL) == 0) return PostingRefusal{kNoTotalAccount, MUT4.CTATOTAL};
    return std::nullopt;
}

}  // namespace matriz::insurers
