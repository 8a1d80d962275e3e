/*
 * Declares the COBERTURAS list over Mutuales: two orders with locators, ten columns, the
 * UPDATEMUTUALES form, a rights check and two extra buttons. On opening, the list names the audit
 * file and keeps an accounting session. accountingOf reads that session and may replace it before
 * opening the accounting parameters of the current row. modulesOf opens the module maintenance
 * only for a coverage that reads module rows. ABMMUTUALES and UPDATEMUTUALES at the end run the
 * two declarations.
 */
#include "matriz/insurers/coverages.h"

#include <memory>

#include "companions/global/logon.h"
#include "matriz/insurers/accounting_files.h"
#include "matriz/insurers/accounting_parameters.h"
#include "matriz/insurers/accounting_standin.h"
#include "matriz/insurers/billing_notes.h"
#include "matriz/insurers/coverage_rules.h"
#include "matriz/insurers/pickers.h"
#include "matriz/patients/modules.h"
#include "records/auditoria.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/procedures.h"

namespace matriz {

namespace insurers {

namespace {

using namespace sh::browse;

// GLO:Auditor, and the audit file pointed at it unless it is open under another name.
void nameAuditFile() {
    // The path is the clipped PathArchivos plus "/Auditor.tps", and it is always stored in
    // GLO::Auditor.
    GLO::Auditor = std::string(rt::clip(GLO::PathArchivos)) + "/Auditor.tps";
    rt::DataFile& aud = rt::fileOf(rec::Auditoria());
    // An audit file that is already open keeps its current name.
    if (!aud.isOpen()) aud.setName(GLO::Auditor);
}

void modulesOf(BrowseLogic& list) {
    const auto& MUT = rec::Mutuales();
    const rt::Record& r = list.file().rec();
    // An empty list, or a coverage whose code and billing type read no module rows, only gets the
    // message.
    if (list.rows().empty() || !patients::readsModuleRows(r.getLong(MUT.CODIGO), r.getLong(MUT.TIPOFACTURACION))) {
        rt::message(kNoBillingModules);
        return;
    }
    // The code is narrowed to short for the call.
    ABMMODULOS(static_cast<short>(r.getLong(MUT.CODIGO)));
}

void accountingOf(BrowseLogic& list) {
    const auto& MUT = rec::Mutuales();
    const rt::Record& r = list.file().rec();
    // A row with code 0 does nothing.
    if (r.getLong(MUT.CODIGO) == 0) return;
    // Without the accounting files only this button is refused, with the reason; a folder
    // without the accounting system is offered the stand-in, and a stand-in cut short is
    // finished, with which the button goes on.
    const auto* accounting = list.held<AccountingSession>();
    // The kind is asked for only when a session is held but not ready. Without a session, or with
    // a ready one, the system is assumed.
    const AccountingKind kind = accounting && !accounting->ready() ? accountingKind() : AccountingKind::System;
    if (kind == AccountingKind::None || kind == AccountingKind::StandIn) {
        if (!standInAtHand(rt::today())) return;
        list.keep(nullptr);  // the files named for the folder as it was go first
        list.keep(openAccountingSession(rt::today()));
        accounting = list.held<AccountingSession>();
    }
    // A session that is still not ready explains why, and the parameters window does not open.
    if (accounting && !accounting->ready()) {
        accounting->explain();
        return;
    }
    // With no session held, this is reached directly. Code and name come from the list's current
    // row.
    MUTPARCONTABLES(static_cast<short>(r.getLong(MUT.CODIGO)), r.getString(MUT.NOMBRE));
}

}  // namespace

const BrowseDecl& abmMutuales() {
    static const BrowseDecl d = [] {
        const auto& MUT = rec::Mutuales();
        BrowseDecl b;
        b.file = &MUT;
        b.caption = "COBERTURAS";
        b.shape = Shape::Abm;
        b.orders = {Order{"Orden: Alfabético     ", MUT.KeyNombreMutual,
                          Locator{LocatorKind::Entry, MUT.NOMBRE, "@s100", "Mutual:"}},
                    Order{" Orden: Código   ", MUT.KeyCodigoMutual,
                          Locator{LocatorKind::Entry, MUT.CODIGO, "@n_5B", "Codigo Mutual:", "Codigo de Mutuales"}}};
        // The code and name columns share the "Cobertura" group, as the km and VAT pairs share
        // theirs.
        Column code{"", MUT.CODIGO, {}, "@n_5", 28, Align::Right, "Cobertura"};
        Column name{"", MUT.NOMBRE, {}, "@s100", 200, Align::Left, "Cobertura"};
        Column type{"Tipo de Facturacion",
                    {},
                    [](const rt::Record& r) { return billingTypeText(r.getLong(rec::Mutuales().TIPOFACTURACION)); },
                    "@s70",
                    140,
                    Align::Left};
        Column zelta{"ZELTA", {}, [](const rt::Record& r) { return chamberText(r); }, "@s2", 30, Align::Left};
        Column kmValue{"Valor km.", MUT.KMVALOR, {}, "@n10.2B", 44, Align::Right, "Traslados"};
        Column kmFrom{"A partir del km.", MUT.KMSDISTANTES, {}, "@n5", 40, Align::Center, "Traslados"};
        Column vat{"Factura", {}, [](const rt::Record& r) { return vatText(r); }, "@s2", 30, Align::Left, "IVA"};
        Column vatPct{"% IVA", MUT.IMPORTE3, {}, "@n5.2b", 30, Align::Left, "IVA"};
        b.columns = {code,
                     name,
                     type,
                     zelta,
                     Column{"Sesion HD", MUT.VALORSESIONH, {}, "@n15.2b", 60, Align::Right},
                     Column{"Módulo HD", MUT.IMPORTECAPITA, {}, "@n16.2b", 64, Align::Right},
                     kmValue,
                     kmFrom,
                     vat,
                     vatPct};
        b.form = UPDATEMUTUALES;
        // The list passes area 5 and the request, narrowed to one byte, to ChkPass_. Any nonzero
        // result grants the request.
        b.rights = [](long request) { return ChkPass_(5, static_cast<std::uint8_t>(request)) != 0; };
        b.extraButtons = {ExtraButton{"Módulos Facturación", modulesOf},
                          ExtraButton{"Parámetros Contables", accountingOf}};
        b.onOpen = [](BrowseLogic& list) {
            nameAuditFile();
            // This session is the one accountingOf reads, and the form's lookups use the files it
            // holds open.
            list.keep(openAccountingSession(rt::today()));
        };
        return b;
    }();
    return d;
}

}  // namespace insurers

// Both entry points run the single static declaration built on first use.
void ABMMUTUALES() { sh::browse::runBrowse(insurers::abmMutuales()); }
void UPDATEMUTUALES() { sh::browse::runForm(insurers::updateMutuales()); }

}  // namespace matriz
