/*
 * Reduces typed voucher numbers to their digits and builds the stored twelve-digit forms on that;
 * zero, equality and the point-of-sale prefix all follow from voucherDigits. duplicateVoucher
 * scans the headers of the centre in GLO::Cuenta through the alias file. On a match it leaves that
 * header in the alias buffer, which duplicateText reads, so duplicateText belongs right after a
 * true result.
 */
#include "factura/invoices/voucher_numbers.h"

#include "factura/invoices/invoice_lists.h"
#include "records/globals.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::invoices {

namespace {
constexpr std::size_t kDigits = 12;
}

std::array<rt::Fld, kVouchers> voucherFields(const rec::FactCabFile& f) {
    return {f.NROCOMPROBANTE, f.NROCOMPVOLUNTARIOS, f.NROCOMPTRASLADOS, f.NROCOMPTRASLADOSVOL, f.NROCOMPAMBULANCIA};
}

std::string voucherDigits(std::string_view typed) {
    std::string s = rt::textToDecimal(typed).toString();
    // Drops any fraction and a leading minus, and zero becomes empty: a value printing as -12.50
    // yields 12.
    if (auto dot = s.find('.'); dot != std::string::npos) s.erase(dot);
    if (!s.empty() && s.front() == '-') s.erase(0, 1);
    return s == "0" ? std::string() : s;
}

bool voucherZero(std::string_view typed) { return voucherDigits(typed).empty(); }

std::optional<std::string> twelveDigits(std::string_view typed) {
    const std::string d = voucherDigits(typed);
    if (d.size() > kDigits) return std::nullopt;
    // Left-padded with zeros: 123 becomes 000000000123.
    return std::string(kDigits - d.size(), '0') + d;
}

std::optional<std::string> mainVoucher(std::string_view typed, std::string_view pointOfSale) {
    auto twelve = twelveDigits(typed);
    if (!twelve) return std::nullopt;
    const std::string_view pos = rt::clip(pointOfSale);
    // Only the first character of the point of sale is used. With typed 123 and point of sale 2,
    // the first four characters of 000000000123 are replaced, giving 000200000123. Numbers of nine
    // to twelve digits keep their own leading four.
    if (!pos.empty() && voucherDigits(typed).size() <= 8) twelve->replace(0, 4, "000" + std::string(pos.substr(0, 1)));
    return twelve;
}

std::string otherVoucher(std::string_view typed) {
    // Zero, and numbers of more than twelve digits, come back exactly as typed.
    if (voucherZero(typed)) return std::string(typed);
    auto twelve = twelveDigits(typed);
    return twelve ? *twelve : std::string(typed);
}

bool sameVoucher(std::string_view a, std::string_view b) {
    // A zero number never matches anything, not even another zero.
    if (voucherZero(a) || voucherZero(b)) return false;
    return twelveDigits(a) == twelveDigits(b);
}

bool duplicateVoucher(const rt::Record& header) {
    const auto& F = rec::FactCab();
    const auto& A = rec::AliasFactCab();
    const auto mine = voucherFields(F);
    const auto theirs = voucherFields(A);
    const short centre = GLO::Cuenta;
    rt::DataFile& alias = rt::fileOf(A);
    alias.rec().clear();
    alias.rec().set(A.CENTRO, centre);
    alias.setFromRecord(A.KeyCodigoCentro);
    // The scan relies on the centre key order: it stops at the first header of another centre or
    // when reading fails.
    while (alias.next() == 0 && alias.rec().getLong(A.CENTRO) == centre) {
        const rt::Record& other = alias.rec();
        if (other.getLong(A.CODIGO) == header.getLong(F.CODIGO)) continue;
        if (other.getLong(A.TIPOCOMPROBANTE) != header.getLong(F.TIPOCOMPROBANTE)) continue;
        // Each non-zero number of this header is compared with all five of the other header's, so
        // this number 1 matching another header's number 3 counts.
        for (rt::Fld m : mine) {
            const std::string own = header.getString(m);
            if (voucherZero(own)) continue;
            for (rt::Fld t : theirs)
                if (sameVoucher(own, other.getString(t))) return true;
        }
    }
    return false;
}

std::string duplicateText() {
    const auto& A = rec::AliasFactCab();
    const rt::Record& other = rt::fileOf(A).rec();
    const long coverage = long(other.getLong(A.COBERTURA));
    const long pres = long(other.getLong(A.PRESENTACION));
    return "Ud. yá posee una factura |con el mismo nro. que la presente|correspondiente al periodo: " +
           rt::format(other.getLong(A.PERIODO), "@d14") + "|Cobertura: " + std::to_string(coverage) + " - " +
           coverageName(coverage) + "|Presentación: " + presentationName(pres);
}

}  // namespace factura::invoices
