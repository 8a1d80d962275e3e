#pragma once
// How each value of the exchange file is written (the peer reads one fixed text layout),
// and the small conversions the file makes of patient data: the beneficiary number and
// relationship code of an affiliate number, the document-type text, the sex letter, the
// nationality code and the street and number of an address.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/decimal.h"

namespace factura::pami_file {

// The field's text without its trailing blanks.
std::string clipped(std::string_view text);
// Its first n characters (not bytes), then clipped.
std::string cutClipped(std::string_view text, int n);
// Exactly n characters: cut, or filled with blanks.
std::string fixedWidth(std::string_view text, int n);
// Eleven digits as "##-########-#". Only a CUIT of exactly 11 digits has this form.
std::optional<std::string> cuitForm(std::string_view cuit);
// The short date, day/month/year.
std::string dateForm(long date);
// "MM-YY" of the period.
std::string periodForm(long period);
// An integer as its digits.
std::string whole(long long value);
// A number without a decimal point when whole, else with "." and its decimals.
std::string plainNumber(double value);
std::string plainNumber(const rt::Decimal& value);

// VALIDAPC: 1 when the character is among the first 100 characters of the text (the text
// filled with blanks to 100), 0 when not.
int VALIDAPC(std::string_view text, std::string_view character);

// What the file cannot carry: the field separator, a line break, or a character outside
// its single-byte Latin encoding.
bool fitsTheFile(std::string_view value);
// The line as the file holds it: Latin-1 bytes. Only for text that fitsTheFile.
std::string latin1(std::string_view utf8);
// The fields joined by ";".
std::string joined(const std::vector<std::string>& fields);

// The beneficiary number and relationship code of an affiliate number: 14 digits give the
// first 12 and the last 2; 13 digits "0" and the first 11, then digits 12 and 13; fewer
// digits are refused.
struct Beneficiary {
    std::string number;        // 12 characters
    std::string relationship;  // 2 characters
};
std::optional<Beneficiary> beneficiary(const rt::Decimal& affiliate);

// "LE", "LC", "CI", "DNI", "PAS", "LM", "DNI", "DNI" for codes 1 to 8; other codes are refused.
std::optional<std::string> documentText(long code);
// "M" for 1, "F" for 2; others are refused.
std::optional<std::string> sexLetter(long code);
// The peer numbers two nationalities the other way round: 2 is written 3 and 3 is written 2.
long nationalityCode(long stored);
// The address split at its first dash: the street before it, the number after it.
struct Address {
    std::string street;
    std::string number;
};
std::optional<Address> splitAddress(std::string_view address);

}  // namespace factura::pami_file
