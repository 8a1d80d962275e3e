#pragma once
// The admission-to-dialysis register "Registro de Ingreso a Diálisis (DRI)", printed
// blank to be filled in by hand: a page header and three bands of labels, legends and
// option boxes, with the printing date and the page number as its only values. The run
// scans the patients only to drive the report; the form prints once, on the first one.
// The mass printing prints the same form filled from one patient.
#include <map>
#include <string>

#include "companions/tablas/patient_documents.h"

#include "runtime/report/band_layout.h"
#include "shared/files/checkopen.h"
#include "shared/reports/report_run.h"

namespace matriz {

void DRIBLANCO();

namespace dri {

// The chamber whose form this is, as the page header names it.
inline constexpr const char* kChamberName = "Z.E.L.T.A.";

// The form; its lines and boxes name the texts a filled form writes on them.
rt::report::ReportDefinition form();

// What the form filled from `patient` writes: the centre's and the patient's data, the
// patient's sex and dialysis kind marked, the printing date.
std::map<std::string, std::string, std::less<>> patientTexts(const tablas::PatientId& patient, long today);

// The register filled from one patient, on pages of its own.
rt::report::Document DRI(const tablas::PatientId& patient, long today);

class DriPrintout : public sh::ReportSource {
public:
    // `today`: the printing date (a day number).
    explicit DriPrintout(long today);

    rt::report::BandLayout& layout() { return layout_; }

    void open() override;
    // Pacientes' size: the bytes of its records, read one record's size at a time, make
    // the same percentage as its records counted one by one.
    long recordCount() override;
    void quickScan(bool on) override;
    bool readNext() override;
    void printRecord() override;
    void close() override;

private:
    long today_;
    sh::OpenFiles files_;
    std::optional<rt::FileCursor> patients_;
    bool started_ = false;
    bool printed_ = false;
    rt::report::BandLayout layout_;
};

}  // namespace dri

}  // namespace matriz
