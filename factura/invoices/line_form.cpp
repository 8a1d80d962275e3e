/*
 * Declares the invoice line form once and runs it. On opening, the form keeps the line's amount at
 * cents and its sessions. On acceptance it compares them with the edited values and asks before it
 * accepts a change. Save and erase go through writeLine together with the header. UDDATEFACCUE
 * refuses inserts, asks before a deletion, then runs the form.
 */
#include "factura/invoices/line_form.h"

#include "factura/invoices/invoice_actions.h"
#include "factura/invoices/invoice_rules.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/decimal.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/warnings/standard_warning.h"

namespace factura::invoices {

// Reset to 0 by UDDATEFACCUE and by each acceptance check, so a 1 from an earlier form never
// carries over.
std::uint8_t LINEAMODIFICADA = 0;

namespace {

using namespace sh::browse;

const rec::FacCueFile& L() { return rec::FacCue(); }

// What the line held as the form opened: the amount rounded to cents, and the sessions.
struct Opened {
    rt::Decimal amount;
    long sessions = 0;
};

rt::Decimal cents(double v) { return rt::Decimal::fromDouble(v, 2); }

// True only for the button relabelled Continuar. Abortar is the default, and closing the message
// any other way counts as not continuing.
bool continued(const char* text) {
    rt::beep();
    return rt::relabelledMessage(",,,Abortar,,Continuar,,", text, "ATENCION !!", rt::Icon::Exclamation,
                                 rt::ButtonAbort + rt::ButtonIgnore, rt::ButtonAbort) == rt::ButtonIgnore;
}

// The line through its link rule (LINKUPDATEFACCUE), and its header's total with it in one
// transaction (invoice_actions.h): 2 when another station changed the line, whose version
// the form then shows.
int saveLine(int flag) {
    const int rc = writeLine([flag] { return billingRules().updateRecord(L(), flag); });
    // Other codes collapse to 1, so the form sees only three outcomes: written, changed at another
    // station, or failed.
    return rc == 0 || rc == 2 ? rc : 1;
}
int eraseLine() { return writeLine(LineWrite::Erase) == 0 ? 0 : 1; }

}  // namespace

const FormDecl& lineForm() {
    static const FormDecl d = [] {
        const auto& FAC1 = L();
        FormDecl f;
        f.file = &FAC1;
        f.otherFiles = {&rec::FactCab()};
        f.fields = {FormField{"Paciente:", FAC1.NOMBRE, "@s50"},
                    FormField{"Importe Facturado:", FAC1.IMPORTE, "@n13.2b",
                              "Valor de la Cápita (obtenido de la tabla Mutuales"},
                    FormField{"Sesiones:", FAC1.SESIONES, "@n_2b",
                              "Cantidad de Sesiones que el paciente se realiza por mes"}};
        auto rules = billingRulesOf(FAC1);
        // Update and erase are replaced so both go through writeLine with the header; the other
        // rules stay as billingRulesOf gives them.
        rules.update = saveLine;
        rules.erase = eraseLine;
        f.rules = rules;
        f.closeQuestion = CloseQuestion::None;
        f.onOpen = [](FormLogic& form) {
            form.keep(std::make_shared<Opened>(
                Opened{cents(form.record().getReal(L().IMPORTE)), long(form.record().getLong(L().SESIONES))}));
            return true;
        };
        f.checks = [](FormLogic& form) {
            LINEAMODIFICADA = 0;
            const Opened& was = *form.held<Opened>();
            // Both sides rounded alike: a stored amount with more places is a change only
            // when it shows as one.
            const bool amount = cents(form.record().getReal(L().IMPORTE)) != was.amount;
            const bool sessions = form.record().getLong(L().SESIONES) != was.sessions;
            // Unchanged values pass without a question. Otherwise Abortar returns false, which
            // refuses the acceptance and keeps the form open, and Continuar accepts with
            // LINEAMODIFICADA set.
            if (!amount && !sessions) return true;
            if (!continued(kAskAmountChange)) return false;
            LINEAMODIFICADA = 1;
            return true;
        };
        return f;
    }();
    return d;
}

void UDDATEFACCUE() {
    LINEAMODIFICADA = 0;
    if (GlobalRequest == glo::InsertRecord) {
        GlobalRequest = 0;
        sh::STANDARDWARNING(19);
        GlobalResponse = glo::RequestCancelled;
        return;
    }
    if (GlobalRequest == glo::DeleteRecord) {
        rt::beep();
        const int answer = rt::relabelledMessage(",,,Abortar,,Continuar,,", kAskLineDelete, "ATENCION !!",
                                                 rt::Icon::Exclamation, rt::ButtonAbort + rt::ButtonIgnore,
                                                 rt::ButtonAbort);
        // Abortar cancels before the form opens. Continuar sets the flag, and any other answer
        // leaves it at 0. Either way the form then runs with the delete request still set.
        if (answer == rt::ButtonAbort) {
            GlobalRequest = 0;
            GlobalResponse = glo::RequestCancelled;
            return;
        }
        if (answer == rt::ButtonIgnore) LINEAMODIFICADA = 1;
    }
    runForm(lineForm());
}

}  // namespace factura::invoices
