#pragma once
// The haemodialysis sheet ("PLANILLA DE HEMODIALISIS"), A4 landscape: one 17 mm row per
// session day of a range of periods with its pressures, weights, hours, filter check and
// observations, and the doctor's, technician's and patient's signature cells. Each sheet
// starts a page of its own, headed by its patient. For one coverage or for all of them.
#include <string>

#include "matriz/sessions/session_day_scan.h"
#include "runtime/report/band_layout.h"
#include "shared/reports/report_run.h"

namespace matriz::sessions {

void IMPRIMEPLANILLAHD(long from, long to, double coverage);
void IMPRIMEPLANILLAHDSC(long from, long to, double coverage);

namespace haemodialysis {

inline constexpr const char* kTitle = "PLANILLA DE HEMODIALISIS";

// The filter check as the sheet prints it.
std::string filterCheckText(long value);

rt::report::ReportDefinition layout();

// One signer's cell.
struct SignerCell {
    std::string name, speciality, licence, picture;
};

class HaemodialysisSheet : public SessionDayReport {
public:
    // coverage 0 with `allCoverages`: every sheet's days.
    HaemodialysisSheet(long from, long to, long coverage, bool allCoverages);

    void open() override;
    void printRecord() override;

private:
    std::string field(std::string_view name) const override;
    void readSigners();

    long from_;
    long coverage_;
    bool all_;
    std::string centre_;
    SignerCell doctor_, technician_;
};

}  // namespace haemodialysis

}  // namespace matriz::sessions
