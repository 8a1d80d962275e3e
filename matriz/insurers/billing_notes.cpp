/*
 * Shows and edits the free-text billing notes of one coverage, kept in MutualesDatos and keyed by
 * the coverage code. DATOSFACTURACION builds a fresh list for the coverage on each call. On
 * opening, the list looks the coverage up, presses Change to run UPDTOSFACTURACION's memo form or
 * says there are no notes, and then exits.
 */
#include "matriz/insurers/billing_notes.h"

#include "records/globals.h"
#include "records/mutuales_datos.h"
#include "runtime/messages/message_service.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/procedures.h"
#include "shared/links/link_rules.h"

namespace matriz {

namespace insurers {

using namespace sh::browse;

// Not cached, because the filter and the opening capture the coverage, so each call builds its own
// declaration.
BrowseDecl datosFacturacion(short coverage) {
    const auto& MUT7 = rec::MutualesDatos();
    BrowseDecl b;
    b.file = &MUT7;
    b.caption = "Vista";
    b.shape = Shape::Abm;
    b.hasSelectButton = false;
    b.orders = {Order{"", rt::Key{}, {}}};
    b.columns = {Column{"Codigo Mutual", MUT7.CODIGOMUT, {}, "@n_5", 20, Align::Right}};
    b.filter = [coverage](const rt::Record& r) { return r.getLong(rec::MutualesDatos().CODIGOMUT) == coverage; };
    b.form = UPDTOSFACTURACION;
    // The window serves the one form call: it opens the notes and closes after them.
    b.onOpen = [coverage](BrowseLogic& list) {
        const auto& M = rec::MutualesDatos();
        list.windowOpened();
        rt::FileCursor probe(list.file());
        probe.rec().clear();
        probe.rec().set(M.CODIGOMUT, coverage);
        if (probe.get(M.KeyCodigoMut) == 0) {
            list.press(Button::Change);
        } else {
            list.file().rec().clear();
            // No record is made for a coverage without notes; the window only shows the message
            // and exits.
            rt::message(kNoNotes);
        }
        list.press(Button::Exit);
    };
    return b;
}

const FormDecl& updtosFacturacion() {
    static const FormDecl d = [] {
        const auto& M = rec::MutualesDatos();
        FormDecl f;
        f.file = &M;
        f.actionCaption = false;
        FormField notes{"", M.Datos, "@s64000"};
        notes.control = sh::browse::Control::Memo;
        notes.lines = 20;
        notes.history = false;
        f.fields = {notes};
        f.hasCancel = false;
        f.keepsHistory = false;
        f.uniqueKeys = {M.KeyCodigoMut};
        f.rules = {sh::LINKSAVEKEYMUTUALESDATOS, sh::LINKUPDATEMUTUALESDATOS, sh::LINKDELETEMUTUALESDATOS};
        // With no Cancel button, closing the form offers to save the text instead.
        f.closeQuestion = CloseQuestion::OfferSave;
        f.tracksMoves = true;
        return f;
    }();
    return d;
}

}  // namespace insurers

void DATOSFACTURACION(double coverage) {
    // The coverage arrives as a double and is truncated to short, so 12.0 becomes 12.
    sh::browse::runBrowse(insurers::datosFacturacion(static_cast<short>(coverage)));
}

void UPDTOSFACTURACION() { sh::browse::runForm(insurers::updtosFacturacion()); }

}  // namespace matriz
