#pragma once
// "Reporte Inconsistencias Órdenes Prestación Cobertura: ": the findings of the last OP
// control (Pac_ops) by patient name, with the register's and the centre's OPs of each row
// (REPORTEINCOSOP) or without them (REPORTEINCOSOP_SINDETALLE).
#include <string>

#include "factura/reports/invoice_report.h"

namespace factura::pami_file {

// The register's OPs of a row: "321 / Fecha: 01/03/2024 654 / Fecha: 05/03/2024", cut at 100.
std::string registerOrderList(const rt::Record& row);
// The centre's OPs of a row: "321/ 99/", cut at 100.
std::string centreOrderList(const rt::Record& row);

class OpInconsistencies : public reports::InvoiceReport {
public:
    // Printed on every page: the date and time the run started.
    OpInconsistencies(long period, int coverage, bool detailed, long printDate, long printTime);

protected:
    const rt::FileDef& primary() const override;
    void load(std::vector<rt::Record>& rows) override;
    bool byName() const override { return false; }
    void begin() override;
    void printLine(const rt::Record& row) override;

private:
    bool detailed_;
};

void REPORTEINCOSOP(long period, int coverage);
void REPORTEINCOSOP_SINDETALLE(long period, int coverage);

}  // namespace factura::pami_file
