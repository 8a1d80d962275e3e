#pragma once
// The family of invoice reports that print one block per line with the patient's data and
// close with totals by kind: the obligatory and voluntary lines of an invoice and the lines
// classified by billing code. One run, declared three times: a table says what differs.
#include <string>

#include "factura/reports/invoice_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

struct FamilyDecl {
    enum class Rules { Obligatory, Voluntary, ByCode };
    const char* procedure;
    long lineKind;                // the FAC1:FACTURA of the lines taken
    bool leavesAmbulanceCode;     // lines of code 270320 are left out
    const char* headerText;       // "OBLIGATORIOS" or "VOLUNTARIOS"
    bool voluntaryVoucher;        // the voucher of the voluntary lines
    const char* voucherLabel;
    Rules rules;
    const char* totalLabel;       // "Total General:" or "Total Facturado:"
};

extern const FamilyDecl kImpFacObl;
extern const FamilyDecl kImpFacVol;
extern const FamilyDecl kImpFacOblSf;

// What a line's billing code makes of it in the report by billing code: the kind label and
// the total it goes to ("transport", "covid", "dialysis").
struct CodeRule {
    std::string label;
    std::string total;
};
CodeRule codeRule(long code, long coverage, bool ambulanceSupplement);

void IMPFACOBL(long code, long period);
void IMPFACVOL(long code, long period);
void IMPFACOBLSF(long code, long period);

class FamilyReport : public InvoiceReport {
public:
    FamilyReport(const FamilyDecl& decl, long code, long period, long today);

    struct Totals {
        rt::Decimal dialysis, transport, acute, catheter, covid, general;
    };
    const Totals& totals() const { return totals_; }

protected:
    bool takes(const rt::Record& line) const override;
    void begin() override;
    void printLine(const rt::Record& line) override;

private:
    void setTotals();

    const FamilyDecl& decl_;
    long today_;
    Totals totals_;
};

}  // namespace factura::reports
