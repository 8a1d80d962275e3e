#pragma once
// The session sheets and sworn transport statements: one block per sheet with its
// coverage, affiliate and name, one row per session of the requested kind (1 original,
// 2 complementary) with its number, date and the patient's signature, and the block's
// session count. Four procedures share it: a range of periods or one sheet, each as the
// sheet or as the transport statement (only the sessions marked for transport).
#include "matriz/sessions/session_day_scan.h"
#include "runtime/report/band_layout.h"
#include "shared/reports/report_run.h"

namespace matriz::sessions {

void IMPRIMEPLANILLA(long from, long to, int kind);
void IMPRIMEPLANILLATRAS(long from, long to, int kind);
void IMPRIMEPLANILLAUNICA(long period, int kind, long sheet);
void IMPRIMEPLANILLAUNICATRAS(long period, int kind, long sheet);

namespace sheet_printout {

inline constexpr const char* kOriginalTitle = "PROTOCOLO DE HEMODIALISIS CRÓNICA / DPCA ";
inline constexpr const char* kComplementaryTitle = "PLANILLA COMPLEMENTARIA";
inline constexpr const char* kTransportTitle = "Declaración Jurada de Traslados";
inline constexpr const char* kQuestionTitle = "Vista Previa";
inline constexpr const char* kQuestion = "Desea efectuar una vista previa del reporte ?";

struct Request {
    SessionDaySelection selection;
    long period = 0;  // printed in the page header
    int kind = 1;
    bool transport = false;  // the sworn transport statement
};

// The days of the periods from `from` to `to` (the header shows `from`), or every day of
// one sheet (the header shows `period`).
Request range(long from, long to, int kind, bool transport);
Request oneSheet(long period, int kind, long sheet, bool transport);

rt::report::ReportDefinition layout(const Request& request);

class SheetPrintout : public SessionDayReport {
public:
    explicit SheetPrintout(const Request& request);

    void open() override;
    void printRecord() override;

private:
    std::string field(std::string_view name) const override;

    Request request_;
    CentreHeading centre_;
    long lastSheet_ = -1;
    int count_ = 0;
};

}  // namespace sheet_printout

}  // namespace matriz::sessions
