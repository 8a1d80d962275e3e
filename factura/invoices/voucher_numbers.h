#pragma once
// An invoice's voucher numbers: twelve digits, four of point of sale and eight of number,
// kept without separator. What the header form does to the numbers typed, and the search
// for another invoice of the centre that already carries one of them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "records/fact_cab.h"
#include "runtime/storage/record.h"

namespace factura::invoices {

inline constexpr int kVouchers = 5;
inline constexpr const char* kVoucherPicture = "@p####-########pb";

// The five number fields of a header, number 1 first.
std::array<rt::Fld, kVouchers> voucherFields(const rec::FactCabFile& f);

// The number's value as whole digits without leading zeros ("" for 0).
std::string voucherDigits(std::string_view typed);
bool voucherZero(std::string_view typed);
// The value written with twelve digits; nullopt when it has more.
std::optional<std::string> twelveDigits(std::string_view typed);

// Number 1 as saved: twelve digits; the centre's point-of-sale digit (blank: none) put in
// front as "000" + digit when the typed number had eight digits or fewer.
// nullopt when the number has more than twelve digits.
std::optional<std::string> mainVoucher(std::string_view typed, std::string_view pointOfSale);
// Numbers 2 to 4 as saved: twelve digits when not 0, else as typed.
std::string otherVoucher(std::string_view typed);

// Two numbers are one voucher when their twelve-digit forms are equal.
bool sameVoucher(std::string_view a, std::string_view b);

// Another header of `header`'s centre with the same voucher type carrying one of its
// non-zero numbers (in any of its five places): read into AliasFactCab's buffer.
bool duplicateVoucher(const rt::Record& header);
// The message that names the other invoice (AliasFactCab's buffer).
std::string duplicateText();

}  // namespace factura::invoices
