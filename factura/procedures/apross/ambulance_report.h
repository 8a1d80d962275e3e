#pragma once
// "TRASLADOS EN AMBULANCIA": the ambulance transport lines (practice 270320) of one
// invoice, a block per line with the patient's data, closing with the amount billed, the
// patients counted once each and the signer of the centre.
#include <optional>
#include <string>

#include "factura/reports/invoice_report.h"
#include "runtime/values/decimal.h"

namespace factura::apross {

// The two labels of a line (none: hidden): its kind and the acute mark.
struct AmbulanceLabels {
    std::optional<std::string> kind;
    std::optional<std::string> acute;
};
// `lineKind` the line's FAC1:OTRONUMAUX1, `billing` its FAC1:FACTURA.
AmbulanceLabels ambulanceLabels(long coverage, long lineKind, long billing);

void IMPAPROSSAMBULANCIA(long code, long period);

class AmbulanceReport : public reports::InvoiceReport {
public:
    AmbulanceReport(long code, long period, long today);

    const rt::Decimal& total() const { return total_; }

protected:
    bool takes(const rt::Record& line) const override;
    void begin() override;
    void printLine(const rt::Record& line) override;

private:
    // The page header's texts of the line about to print.
    void headerOf(const rt::Record& line);
    long today_;
    rt::Decimal total_;
};

}  // namespace factura::apross
