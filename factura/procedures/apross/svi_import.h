#pragma once
// The import of the SVI validation codes the validation network issues, one patient and
// month per line of a text file:
//
//   coverage;affiliate;letter;centre;MM/YYYY;dialysis codes;transport codes[;dates]
//   52;30111222;;12;05/2024;7001,7002,7003;8001,8002
//
// codes and dates are comma-separated lists (at most 20 codes of up to 20 digits each,
// 15 dates dd/mm/yyyy). The whole file is checked before anything is written; a file with
// any faulty line writes nothing. A patient and month already loaded are replaced.
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/values/decimal.h"

namespace factura::apross {

struct SviRow {
    int coverage = 0;
    rt::Decimal affiliate;
    std::string letter;
    int centre = 0;
    long period = 0;  // the first of the month
    std::vector<std::string> dialysis;
    std::vector<std::string> transports;
    std::vector<long> dates;
};

struct SviLineFault {
    int line = 0;
    std::string reason;
};

// One line of the file, or why it is refused.
std::variant<SviRow, SviLineFault> parseSviLine(std::string_view text, int line);

struct SviImport {
    int added = 0;
    int replaced = 0;
    std::vector<SviLineFault> faults;  // not empty: nothing was written
    int storageError = 0;              // the write that failed; nothing was written
    bool ok() const { return faults.empty() && storageError == 0; }
};

// Reads, checks and loads the file into SVITRADITUM in one transaction.
SviImport importSvi(const std::filesystem::path& file);

// What the clerk is told of an import: the rows loaded, or each refused line (the first
// ten), or the failed write.
std::string importOutcome(const SviImport& result);

// IMPORTASVI: the clerk chooses the validation network's file and it is loaded.
void IMPORTASVI();

}  // namespace factura::apross
