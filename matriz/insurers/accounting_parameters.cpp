/*
 * Shows and edits one coverage's accounting parameters at the current centre. MUTPARCONTABLES
 * checks the door, stores the coverage's code and name in thread-local state and runs the list.
 * The list's filter and the form's opening both read that state, so it must be set before
 * runBrowse. On opening, the list probes the record keyed by centre and coverage and presses
 * Change or Insert at once. The form shows only the credit account of the chosen posting kind and
 * refuses to save when checkPostingParameters objects.
 */
#include "matriz/insurers/accounting_parameters.h"

#include "companions/global/logon.h"
#include "matriz/insurers/pickers.h"
#include "matriz/insurers/posting_parameters.h"
#include "records/accounting.h"
#include "records/globals.h"
#include "records/mut_ctble.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/links/link_rules.h"

namespace matriz {

namespace insurers {

namespace {

using namespace sh::browse;

// The coverage the list was opened for, one per thread.
thread_local short ParCtbleMutual = 0;
// Set by MUTPARCONTABLES; read by the list's filter and by the form when it opens on request 1.
thread_local std::string ParCtbleNombre;

FormField lookedUp(const char* prompt, rt::Fld field, const char* picture, Lookup lookup) {
    FormField f{prompt, field, picture};
    f.lookup = std::move(lookup);
    return f;
}

FormField account(const char* prompt, rt::Fld field, const char* tip = "") {
    FormField f = lookedUp(prompt, field, "@p#.#.##.##.###pB", accountLookup());
    f.tip = tip;
    return f;
}

}  // namespace

const BrowseDecl& mutParContables() {
    static const BrowseDecl d = [] {
        const auto& MUT4 = rec::MutCtble();
        BrowseDecl b;
        b.file = &MUT4;
        b.caption = "Parámetros Contables Deudores";
        b.shape = Shape::Abm;
        b.hasSelectButton = false;
        b.orders = {Order{"", MUT4.KeyCtroMut, Locator{LocatorKind::Step, MUT4.CENTRO}}};
        b.columns = {Column{"Codigo", MUT4.CODIGO, {}, "@n_4", 27, Align::Right},
                     Column{"Cobertura", MUT4.NOMBRE, {}, "@s100", 400, Align::Left}};
        b.filter = [](const rt::Record& r) {
            const auto& M = rec::MutCtble();
            // Only a row of the current centre, GLO::Cuenta, and of the coverage in ParCtbleMutual
            // passes.
            return r.getLong(M.CENTRO) == GLO::Cuenta && r.getLong(M.CODIGO) == ParCtbleMutual;
        };
        b.form = UPMUTPARCTBLES;
        // The form opens at once: on the centre's record, or on a new one.
        b.onOpen = [](BrowseLogic& list) {
            const auto& M = rec::MutCtble();
            list.windowOpened();
            rt::Record& r = list.file().rec();
            r.clear();
            r.set(M.CENTRO, GLO::Cuenta);
            r.set(M.CODIGO, ParCtbleMutual);
            // The lookup runs on a separate cursor carrying a copy of the two keys; get returning
            // 0 means the centre's row exists.
            rt::FileCursor probe(list.file());
            probe.rec() = r;
            if (probe.get(M.KeyCtroMut) == 0) {
                list.press(Button::Change);
            } else {
                r.clear();
                list.press(Button::Insert);
            }
        };
        return b;
    }();
    return d;
}

const FormDecl& upMutParCtbles() {
    static const FormDecl d = [] {
        const auto& M = rec::MutCtble();
        const auto& TER1 = rec::Terceros();
        const auto& Com = rec::Comprobantes();
        FormDecl f;
        f.file = &M;
        f.otherFiles = {&TER1, &Com, &rec::PlanCta()};
        FormField code{"Mutual:", M.CODIGO, "@n_4"};
        // Code, name and centre are shown but never editable, since they come from the coverage
        // and the centre.
        code.enabledIf = [](const FormLogic&) { return false; };
        FormField name{"", M.NOMBRE, "@s100"};
        name.enabledIf = code.enabledIf;
        FormField centre{"Centro:", M.CENTRO, "@n_5B"};
        centre.enabledIf = code.enabledIf;
        FormField kind{"Afectación:", M.AFECTACION};
        kind.control = sh::browse::Control::Radios;
        // The stored value is the second string of each pair, 1 to 4, and it picks the credit
        // account shown below.
        kind.choices = {
            {"Neto Gravado", "1"}, {"Neto No Gravado", "2"}, {"Operación Exenta", "3"}, {"Comprobantes B ó C", "4"}};
        kind.accepted = [](FormLogic& form) { applyPostingKind(form.record()); };
        f.fields = {code,
                    name,
                    centre,
                    lookedUp("Codigo Contable del Tercero:", M.TERCERO, "@n_10b", thirdPartyLookup()),
                    lookedUp("Comprobante:", M.COMPROBANTE, "@s3", voucherLookup()),
                    kind};
        // Four credit accounts, one per posting kind, only the one whose k equals AFECTACION
        // visible; with AFECTACION 3 only creditAccount(3) shows. Only the first carries the
        // prompt.
        for (long k = 1; k <= 4; ++k) {
            FormField a =
                account(k == 1 ? "CUENTA CONTABLE (HABER):" : "", creditAccount(k), "Cuenta Contable Neto Grabado");
            a.visibleIf = [k](const FormLogic& form) {
                return const_cast<FormLogic&>(form).record().getLong(rec::MutCtble().AFECTACION) == k;
            };
            f.fields.push_back(a);
        }
        f.fields.push_back(account("CUENTA CONTABLE (TOTAL COMPROBANTE (DEBE):", M.CTATOTAL));
        // Index 3 is the third party's code, the first field after the three disabled ones.
        f.firstField = 3;
        f.uniqueKeys = {M.KeyCtroMut};
        f.rules = {sh::LINKSAVEKEYMUTCTBLE, sh::LINKUPDATEMUTCTBLE, sh::LINKDELETEMUTCTBLE};
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        f.tracksMoves = true;
        f.onOpen = [](FormLogic& form) {
            const auto& MUT4 = rec::MutCtble();
            // Only on request 1 are code, centre and name filled from the thread-local state;
            // other requests keep the stored values.
            if (form.request() == 1) {
                form.record().set(MUT4.CODIGO, ParCtbleMutual);
                form.record().set(MUT4.CENTRO, GLO::Cuenta);
                form.record().set(MUT4.NOMBRE, ParCtbleNombre);
            }
            // applyPostingKind runs on every opening as well as after each accepted change of the
            // kind.
            applyPostingKind(form.record());
            return true;
        };
        f.checks = [](FormLogic& form) {
            const auto refusal = checkPostingParameters(form.record());
            if (!refusal) return true;
            // A refusal always shows its message, then either ends the form with 2 or moves the
            // focus to the named field. The save is refused either way.
            rt::message(refusal->message);
            if (refusal->abandon)
                form.end(2);
            else if (refusal->focus.valid())
                form.setFocus(refusal->focus);
            return false;
        };
        return f;
    }();
    return d;
}

}  // namespace insurers

void MUTPARCONTABLES(short coverage, const std::string& name) {
    // The accounting parameters are a right of their own.
    if (ChkPass_(kAccountingParametersDoor, 0) == 0) return;
    insurers::ParCtbleMutual = coverage;
    // Cut to 100 characters, the width of NOMBRE's @s100 picture; a shorter name is kept whole.
    insurers::ParCtbleNombre = name.substr(0, 100);
    sh::browse::runBrowse(insurers::mutParContables());
}

void UPMUTPARCTBLES() { sh::browse::runForm(insurers::upMutParCtbles()); }

}  // namespace matriz
