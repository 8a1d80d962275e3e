#pragma once
// The peritoneal dialysis protocol ("PROTOCOLO DE DPCA /  DPA"): one page for the sheet in
// hand, with the establishment and its CUIT, the coverage, the month of the service, the
// patient and the date and time the printing started. WINPERIODODPCA asks the month first.
#include <string>

#include "runtime/report/band_layout.h"
#include "shared/reports/report_run.h"
#include "shared/files/checkopen.h"

namespace matriz::sessions {

// Leaves the month in PeriodoPrestacionDPCA; closing the window leaves 0 (cancelled).
void WINPERIODODPCA();
void IMPRIMEACEPTACION(short coverage, long affiliate, short centre);

namespace dpca {

inline constexpr const char* kTitle = "PROTOCOLO DE DPCA /  DPA";
inline constexpr const char* kPeriodCaption = "Periodo Prestación ";
inline constexpr const char* kPeriodPrompt = "Periodo Prestación:";
inline constexpr const char* kNoPeriod = "Ingrese Periodo ...";

rt::report::ReportDefinition layout();

// The patient comes from the PacSesiones record buffer, as the sheet list leaves it.
class DpcaProtocol : public sh::ReportSource {
public:
    DpcaProtocol(short coverage, short centre, long serviceMonth);

    rt::report::BandLayout& layout() { return layout_; }
    // The moment the scan started, as the footer prints it.
    void setStart(long date, long time) {
        startDate_ = date;
        startTime_ = time;
    }

    void open() override;
    long recordCount() override;
    void quickScan(bool on) override;
    bool readNext() override;
    void printRecord() override;
    void close() override;

private:
    std::string field(std::string_view name) const;

    short coverage_;
    short centre_;
    long month_;
    long startDate_ = 0, startTime_ = 0;
    std::string coverageName_, patient_, affiliate_;
    sh::OpenFiles files_;
    std::optional<rt::FileCursor> centres_;
    bool started_ = false;
    rt::report::BandLayout layout_;
};

}  // namespace dpca

}  // namespace matriz::sessions
