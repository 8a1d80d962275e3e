#pragma once
// The family of invoice reports that print one block per line with the patient's data and
// close with totals by kind: the obligatory and voluntary lines of an invoice and the lines
// classified by billing code. One run, declared three times: a table says what differs.
#include <optional>
#include <string>
#include <string_view>

#include "factura/reports/invoice_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

struct FamilyDecl {
    enum class Rules { Obligatory, Voluntary, ByCode, ByKind, Certificate };
    const char* procedure;
    long lineKind;                // the FAC1:FACTURA of the lines taken; -1 every line
    bool leavesAmbulanceCode;     // lines of code 270320 are left out
    const char* headerText;       // "OBLIGATORIOS" or "VOLUNTARIOS"
    bool voluntaryVoucher;        // the voucher of the voluntary lines
    const char* voucherLabel;
    Rules rules;  // also chooses the member's bands (family_layout.h)
};

extern const FamilyDecl kImpFacObl;
extern const FamilyDecl kImpFacVol;
extern const FamilyDecl kImpFacOblSf;
extern const FamilyDecl kAnexo4Salta;
extern const FamilyDecl kAnexo4SaltaMsp;

// What a line kind makes of a line in the report by line kind: the kind label (none: hidden)
// and the total it goes to ("dialysis", "transport", "ambulance", "placement", "other",
// "provision"; none: no total).
struct KindRule {
    std::optional<std::string> label;
    std::string total;
};
KindRule kindRule(long lineKind, long dialysisKind, long code, long sessions, const std::string& mark);
// The same for the certificate of services of coverage 5701, by the patient's dialysis type;
// totals "dialysis", "transport", "acute", "inpatient", "vascular".
KindRule certificateRule(long lineKind, long dialysisType, long sessions, const std::string& mark);
// The practice group a certificate was billed for, as its header names it.
std::string billingOptionText(long option);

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
void ANEXO4SALTA(long code, long period);
void ANEXO4SALTAMSP(long code, long period, int option);

class FamilyReport : public InvoiceReport {
public:
    FamilyReport(const FamilyDecl& decl, long code, long period, long today, int option = 0);

    struct Totals {
        rt::Decimal dialysis, transport, acute, catheter, covid, general, ambulance, placement, other, provision,
            inpatient, vascular;
    };
    const Totals& totals() const { return totals_; }

protected:
    bool takes(const rt::Record& line) const override;
    void begin() override;
    void printLine(const rt::Record& line) override;

private:
    void setTotals();
    const rt::Decimal& total(std::string_view field) const;
    void byKind(const rt::Record& line, const rt::Decimal& amount);
    void certificateLine(const rt::Record& line, const rt::Decimal& amount, long lineKind, long sessions,
                         const std::string& mark);

    const FamilyDecl& decl_;
    long today_;
    Totals totals_;
};

}  // namespace factura::reports
