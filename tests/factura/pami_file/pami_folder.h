#pragma once
// A data folder for the exchange file: the centre with every datum the file needs, its
// local unit, one professional in the file and one not, and helpers that add one type-7
// invoice's header and lines, its patients, their orders and incentive reports. The
// billed month is March 2024; the invoice is code 500 of coverage 27.
#include <functional>
#include <string>
#include <vector>

#include "factura/pami_file/emulauno.h"
#include "factura/support/billing_folder.h"
#include "runtime/storage/decl.h"

namespace pami_testing {

inline constexpr long kInvoice = 500;
inline constexpr int kCentre = 12;

using Tweak = std::function<void(rt::Record&)>;

struct OrderSpec {
    double number;
    std::vector<rt::Fld> flags;  // the practices marked
    std::vector<long> dates = {};  // attention dates, in slots 1, 2 ...
    long date = 0;                 // PRA:FECHAOP; 0: the 1st of the billed month
    long expiry = 0;
    int sessions = 0;
    const char* letter = "";
};

class PamiFolder : public testing_support::BillingFolder {
public:
    PamiFolder();

    void centre(const Tweak& tweak = {});
    void professional(long code, const char* name, int inFile, const Tweak& tweak = {});
    // A permanent haemodialysis patient (type 2) with a DNI, an address "SAN JUAN-123" and a
    // blank letter.
    void patient(long long affiliate, const char* name, const Tweak& tweak = {});
    // A line of the invoice: kind 0 is the patient's module line (12 sessions, OP situation 0).
    void line(long long affiliate, const char* name, int kind = 0, const Tweak& tweak = {});
    void order(long long affiliate, const OrderSpec& spec);
    // A complete report: Hb 11.2, phosphate 4.1, albumin 3.9, Kt/V 1.4, HIV, HBsAg, HCV "-",
    // waiting list 0, access 1.
    void report(long long affiliate, const Tweak& tweak = {});

    factura::pami_file::EmulationResult run(int coverage = 27);
    // The exchange file in the data folder, as UTF-8 lines (empty when there is none).
    std::vector<std::string> fileLines() const;
    std::string fileBytes() const;
    std::vector<std::string> texts() const;
    // Files left in the data folder whose name starts with "DatFact".
    std::vector<std::string> exchangeFiles() const;

    long period;
    factura::pami_file::Network network{"30-99999999-7", "REDDI", "RED DE DIALISIS", "CALLE 1 - 100", "011-12345678"};
};

// The header sections of the folder as built (CABECERA dated today), up to the
// PRESTACIONES title, for the given BENEFICIO and AFILIADO lines.
std::vector<std::string> headerSections(const std::vector<std::string>& beneficio,
                                        const std::vector<std::string>& afiliado);

}  // namespace pami_testing
