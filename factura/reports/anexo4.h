#pragma once
// "Reporte de Facturación  -  Anexo 4 - y Declaración Jurada de Traslados": per line a
// patient block with the module billed, a transport block with the declared distance, or
// an additional block, then the totals by modules, transport and additionals, with the
// unfavourable-zone supplement when the centre bills it.
#include <optional>
#include <string>

#include "factura/reports/invoice_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

// Which lines the report takes by the affiliate number's first three digits.
enum class AffiliatePrefix { All = 0, Without = 1, Only = 2 };
// Whether a line of `affiliate` prints under `mode` ("405", "436", "430" are the prefixes).
bool takesAffiliate(AffiliatePrefix mode, const std::string& affiliateDigits);
bool takesLine(AffiliatePrefix mode, const rt::Record& line);

// The module label of coverage 26 by the line's dialysis kind and module code (the start
// of OTROTEXTO1), with the extra-sessions text where the code has one; blank when none.
std::string moduleLabel26(long dialysisKind, const std::string& moduleCode, bool extraSessions);
// The module label of coverage 25 by dialysis kind and line kind; blank when none.
std::string moduleLabel25(long dialysisKind, long lineKind);
// The transport text of a transport line by its transport kind.
std::string transportKindText(long kind);

void ANEXO4(long code, long period, int coverage, int presentation, int zone, int prefixMode);

// What a line of a coverage-5704 certificate prints: its amount caption and whether it adds to
// the additionals (else the modules); none: the line prints no block.
struct CertificateCaption {
    std::string caption;
    bool additional = false;
};
std::optional<CertificateCaption> certificateCaption(long lineKind, long dialysisKind, long sessions,
                                                     const std::string& mark);
void ANEXO45704(long code, long period, int coverage, int presentation);

// The annex's bands, for the reports that print them with their own rules.
rt::report::ReportDefinition anexo4Definition();
// The treatment a DPCA patient's module row names by its flags; blank when none is set.
std::string dpcaModuleText(const rt::Record& module);

class Anexo4 : public InvoiceReport {
public:
    Anexo4(InvoiceArgs args, long today, bool zone, AffiliatePrefix mode);

    struct Totals {
        long benefits = 0;
        rt::Decimal modules, transport, additional, grand;
    };
    const Totals& totals() const { return totals_; }

protected:
    Anexo4(InvoiceArgs args, long today, bool zone, AffiliatePrefix mode, rt::report::ReportDefinition definition,
           std::string title);
    void begin() override;
    void printLine(const rt::Record& line) override;
    bool takes(const rt::Record& line) const override;
    // The patient's texts of the line's block, each from this line's patient only.
    void patientTexts(const rt::Record& line);
    void setTotals();
    void end() override;
    Totals totals_;

private:

    std::string title_;
    long today_;
    bool zone_;
    AffiliatePrefix mode_;
    long billingType_ = 0;
    double alternative_ = 0;
    bool centreZone_ = false;
};

// The certificate of services of coverage 5704: the annex's block for module and additional
// lines only, with captions that name them.
class Anexo45704 : public Anexo4 {
public:
    Anexo45704(InvoiceArgs args, long today);

protected:
    void printLine(const rt::Record& line) override;
};

}  // namespace factura::reports
