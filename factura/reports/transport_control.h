#pragma once
// The declared-transport control: the list of the centre's rows of ControlTraslados, by
// billed period, and "Reporte Diferencias en Declaración de Traslados", the comparison of
// one coverage and pair of periods.
#include "factura/reports/invoice_report.h"

namespace factura::reports {

inline constexpr const char* kNoPeriodToFilter = "Espesifique el periodo ha filtrar...";

void CONTROLTRASLADOS();
void IMPCTRLTRASLADOS(long coverage, long currentPeriod, long earlierPeriod);

// The rows listed: the centre's, and of the period's month when a period is given (0: all).
bool listedRow(const rt::Record& row, long centre, long period);

class TransportDifferences : public InvoiceReport {
public:
    TransportDifferences(long coverage, long currentPeriod, long earlierPeriod);

protected:
    const rt::FileDef& primary() const override;
    void load(std::vector<rt::Record>& rows) override;
    void begin() override;
    void printLine(const rt::Record& row) override;

private:
    long coverage_, current_, earlier_;
};

}  // namespace factura::reports
