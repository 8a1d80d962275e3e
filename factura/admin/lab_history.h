#pragma once
// The laboratory history: HISTLAB prints the "Protocolo de Laboratorio" of one patient of
// the centre for one period from the rows the exports kept; HISTORICODELABORATORIO lists
// every kept row; WINHISTORICOLABORATORIO picks a patient and a period.
#include <optional>
#include <string>

#include "runtime/report/band_layout.h"
#include "runtime/storage/data_file.h"
#include "runtime/storage/record.h"
#include "runtime/values/decimal.h"
#include "shared/browse/declaration.h"
#include "shared/files/checkopen.h"
#include "shared/reports/report_run.h"

namespace factura::admin {

// The patient of GLO:Cuenta with that coverage, affiliate number and letter, read into `p`
// (a cursor over Pacientes); false when there is none.
bool centrePatient(rt::FileCursor& p, short coverage, const rt::Decimal& affiliate, const std::string& letter);

// The age from the birth date to today as a number and its unit ("Días", "Meses", "Años").
std::pair<long, std::string> ageOf(long birth, long today);

class LabReport : public sh::ReportSource {
public:
    LabReport(short coverage, const rt::Decimal& affiliate, const std::string& letter, long period, long today);
    rt::report::BandLayout& layout() { return layout_; }

    void open() override;
    long recordCount() override;
    void quickScan(bool on) override;
    bool readNext() override;
    void printRecord() override;
    void close() override;

private:
    std::string field(std::string_view name) const;

    short coverage_;
    rt::Decimal affiliate_;
    std::string letter_;
    long period_, today_;
    sh::OpenFiles files_;
    bool read_ = false;
    std::optional<rt::Record> patient_, lab_, centre_;
    std::string association_, address_, locality_, coverageName_, professional_, document_, licence_;
    rt::report::BandLayout layout_;
};

void HISTLAB(short coverage, double affiliate, const std::string& letter, long period);
const sh::browse::BrowseDecl& labHistoryList();
const sh::browse::BrowseDecl& patientPicker();

void HISTORICODELABORATORIO();
void SELECTALIASPACIENTES();
void WINHISTORICOLABORATORIO();

}  // namespace factura::admin
