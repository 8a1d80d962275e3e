#pragma once
// "Declaración Jurada de Traslados -  Anexo 5": one row per transport line of the invoice
// (and per line coded 270110 to 270116) with the declared kilometres, the transport kind,
// the value per kilometre, the kilometres above the coverage's threshold ("KSF") and the
// amount, then the kilometre totals and the amount total.
#include <string>

#include "factura/reports/anexo4.h"
#include "factura/reports/invoice_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

std::string documentTypeText(long type);
// "DPCA", "HD", "HA", "DPI", "DPA", "HDF" by the patient's dialysis type; blank otherwise.
std::string dialysisTypeShort(long type);

// One transport row's figures.
struct TransportRow {
    rt::Decimal km, valuePerKm, ksf;
    std::string kind;
    bool subjectToBilling = false;  // adds its KSF to the total subject to billing
};
// The row of a transport line (kind 3, 4, 10 or 11) of a coverage other than 5703.
// `threshold`: the coverage's kilometres from which transport is paid.
TransportRow transportRow(long billingType, long lineKind, const std::string& clave, long sessions, double amount,
                          const rt::Decimal& threshold, const rt::Decimal& kmValue);

void ANEXOV(long code, long period, int coverage, int presentation, int zone, int prefixMode);

class AnexoV : public InvoiceReport {
public:
    AnexoV(InvoiceArgs args, long today, AffiliatePrefix mode);

    struct Totals {
        long rows = 0;
        rt::Decimal common, ambulance, subject, amount;
    };
    const Totals& totals() const { return totals_; }

protected:
    void begin() override;
    void printLine(const rt::Record& line) override;
    bool takes(const rt::Record& line) const override;

private:
    void printRow(const rt::Record& line, const rt::Decimal& km, const rt::Decimal& valuePerKm,
                  const rt::Decimal& ksf, const std::string& kind);
    void setTotals();

    long today_;
    AffiliatePrefix mode_;
    long billingType_ = 0;
    rt::Decimal threshold_, kmValue_;
    Totals totals_;
};

}  // namespace factura::reports
