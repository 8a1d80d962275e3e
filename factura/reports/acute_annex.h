#pragma once
// The Annex IV of the invoices billed apart from the monthly dialysis: acute dialysis
// (presentation 90) and medical consultations (presentation 91). One block per invoice line
// with the patient from PacientesAgudos, then the affiliates and the invoice total. One run,
// declared twice: a table says what differs.
#include <string>

#include "factura/reports/invoice_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

struct AcuteAnnexDecl {
    const char* title;
    const char* quantityCaption;  // "Sesiones:" or "Consultas:"
    bool describes;               // the block's practice description line
    bool countsEveryBlock;        // affiliates: every block, or only the module lines (kind 0)
    bool signs;                   // the centre doctor's signature under the totals
    bool pageFooter;
};

extern const AcuteAnnexDecl kAnexo4Agudos;
extern const AcuteAnnexDecl kAnexo4Consultas;

// The practice of an acute line by the patient's modality, the line's module code
// (OTROTEXTO1), the patient's phlebotomy byte and the line kind; blank when none applies.
std::string acutePractice(long modality, const std::string& moduleCode, long phlebotomy, long lineKind);
// The amount's caption: the unfavourable-zone price includes its 30%.
std::string acuteAmountCaption(bool alternativePrice);

void ANEXO4AGUDOS(long code, long period, int coverage);
void ANEXO4CONSULTAS(long code, long period, int coverage);

class AcuteAnnex : public InvoiceReport {
public:
    AcuteAnnex(const AcuteAnnexDecl& decl, InvoiceArgs args, long today);

    rt::Decimal total() const { return total_; }
    long affiliates() const { return affiliates_; }

protected:
    void begin() override;
    void printLine(const rt::Record& line) override;

private:
    void setTotals();

    const AcuteAnnexDecl& decl_;
    long today_;
    bool alternativePrice_ = false;
    rt::Decimal total_;
    long affiliates_ = 0;
};

}  // namespace factura::reports
