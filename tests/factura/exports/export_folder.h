#pragma once
// A small data folder of centre 105 with one invoice to export: two patients billed (one
// with two lines), a third active without admission code, a patient and a discharge of
// another centre, a session sheet with a dialysis report met on two session days.
#include <filesystem>
#include <string>
#include <vector>

#include "factura/exports/export_archive.h"
#include "runtime/storage/data_file.h"
#include "support/station.h"

namespace export_testing {

inline constexpr short kCentre = 105;
inline constexpr long kInvoice = 1050001;
inline constexpr int kCoverage = 43;

long may2023();
// Every field of `r` given a value of its own, by its place: what a copy field by field keeps.
void incentiveValues(rt::Record& r);

class ExportFolder {
public:
    // `presentation` of the invoice (1 original); `coverage` of the invoice and its patients.
    explicit ExportFolder(int presentation = 1, int coverage = kCoverage);
    ~ExportFolder();

    testing_support::Station& station() { return st_; }
    const std::filesystem::path& folder() const { return st_.folder(); }

    // The export mark of the invoice, and row 1 of Numerador (0 when missing).
    long enviado();
    long exportCounter();
    long records(const rt::FileDef& def);

    // The archive read back into `into` (allowed: the invoice export's members).
    std::vector<std::string> readBack(const std::filesystem::path& archive, const std::filesystem::path& into,
                                      const std::vector<factura::exports::Member>& members);
    // The rows of one member file read back, through the table's declaration.
    long memberRows(const rt::FileDef& def, const std::filesystem::path& file);
    // The first row of a member file, copied out.
    rt::Record firstRow(const rt::FileDef& def, const std::filesystem::path& file);

    // Whether a run left a staging folder behind under Exp105.
    bool stagingLeft() const;

private:
    testing_support::Station st_;
};

}  // namespace export_testing
