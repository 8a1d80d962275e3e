/*
 * Builds the browse list and the edit form of the Numerador file, each once as a function static.
 * The list opens UPDATENUMERADOR as its form and checks rights. Every request passes except a
 * change, which needs the admin door check and then a confirmation. UPDATENUMERADOR refuses insert
 * and delete requests with a standard warning and cancels them; any other request runs the form.
 */
#include "factura/admin/counters.h"

#include "companions/global/logon.h"
#include "factura/admin/admin_doors.h"
#include "factura/invoices/invoice_rules.h"
#include "records/globals.h"
#include "records/numerador.h"
#include "runtime/messages/message_service.h"
#include "runtime/window/end_window.h"
#include "shared/browse/procedures.h"
#include "shared/warnings/standard_warning.h"

namespace factura::admin {

namespace {
using namespace sh::browse;
}

const BrowseDecl& counterList() {
    static const BrowseDecl d = [] {
        const auto& NUM = rec::Numerador();
        BrowseDecl b;
        b.file = &NUM;
        b.caption = "Numeradores";
        b.orders = {Order{"", NUM.KeyNumerador, Locator{LocatorKind::Step, NUM.CODIGO}}};
        b.columns = {Column{"Codigo", NUM.CODIGO, {}, "@n_5", 30}, Column{"Descripcion", NUM.DESCRIPCION, {}, "@s30", 160},
                     Column{"Numerador", NUM.NUMERADOR, {}, "@n_10", 60}};
        b.hasSelectButton = false;
        b.form = UPDATENUMERADOR;
        b.rights = [](long request) {
            if (request != glo::ChangeRecord) return true;  // the form refuses the others
            // A zero result from ChkPass_ refuses the change without asking anything.
            if (ChkPass_(kAdminDoor, glo::ChangeRecord) == 0) return false;
            rt::beep();
            // Abort is the default button; choosing it throws rt::EndWindow, closing the window,
            // while any other answer lets the change go ahead.
            const int answer = rt::relabelledMessage(",,,Abortar,,Continuar,,", kAskCounterChange, "ATENCION !!",
                                                     rt::Icon::Exclamation, rt::ButtonAbort + rt::ButtonIgnore,
                                                     rt::ButtonAbort);
            if (answer == rt::ButtonAbort) throw rt::EndWindow();
            return true;
        };
        return b;
    }();
    return d;
}

const FormDecl& counterForm() {
    static const FormDecl d = [] {
        const auto& NUM = rec::Numerador();
        FormDecl f;
        f.file = &NUM;
        f.fields = {FormField{"Codigo:", NUM.CODIGO, "@n_5b"}, FormField{"Descripción:", NUM.DESCRIPCION, "@s30"},
                    FormField{"Numerador:", NUM.NUMERADOR, "@n_10b"}};
        // The form validates with the billing rules derived from the Numerador record.
        f.rules = invoices::billingRulesOf(NUM);
        f.closeQuestion = CloseQuestion::OfferSave;
        return f;
    }();
    return d;
}

void BROWSENUMERADORES() { runBrowse(counterList()); }

void UPDATENUMERADOR() {
    if (GlobalRequest == glo::InsertRecord || GlobalRequest == glo::DeleteRecord) {
        // Insert shows warning 19 and delete shows warning 21.
        const long warning = GlobalRequest == glo::InsertRecord ? 19 : 21;
        // The request is cleared and GlobalResponse is set to RequestCancelled, so the browse sees
        // the request as cancelled and the form never opens.
        GlobalRequest = 0;
        sh::STANDARDWARNING(warning);
        GlobalResponse = glo::RequestCancelled;
        return;
    }
    runForm(counterForm());
}

}  // namespace factura::admin
