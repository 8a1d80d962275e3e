#include "matriz/insurers/billing_notes.h"

#include "companions/global/logon.h"
#include "records/globals.h"
#include "records/mutuales_datos.h"
#include "runtime/messages/message_service.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/procedures.h"
#include "shared/links/link_rules.h"

namespace matriz {

namespace insurers {

namespace {

using namespace sh::browse;

thread_local short notesCoverage = 0;

}  // namespace

const BrowseDecl& datosFacturacion() {
    static const BrowseDecl d = [] {
        const auto& MUT7 = rec::MutualesDatos();
        BrowseDecl b;
        b.file = &MUT7;
        b.caption = "Vista";
        b.shape = Shape::Abm;
        b.hasSelectButton = false;
        b.orders = {Order{"", rt::Key{}, {}}};
        b.columns = {Column{"Codigo Mutual", MUT7.CODIGOMUT, {}, "@n_5", 20, Align::Right}};
        b.filter = [](const rt::Record& r) { return r.getLong(rec::MutualesDatos().CODIGOMUT) == notesCoverage; };
        b.form = UPDTOSFACTURACION;
        b.rights = [](long request) { return ChkPass_(kBillingNotesDoor, static_cast<std::uint8_t>(request)) != 0; };
        // The window serves the one form call: it opens the notes and closes after them.
        b.onOpen = [](BrowseLogic& list) {
            const auto& M = rec::MutualesDatos();
            list.windowOpened();
            rt::FileCursor probe(list.file());
            probe.rec().clear();
            probe.rec().set(M.CODIGOMUT, notesCoverage);
            if (probe.get(M.KeyCodigoMut) == 0) {
                list.press(Button::Change);
            } else {
                list.file().rec().clear();
                rt::message(kNoNotes);
            }
            list.press(Button::Exit);
        };
        return b;
    }();
    return d;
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
        f.uniqueKeys = {{M.KeyCodigoMut, "MUT7:KeyCodigoMut"}};
        f.rules = {sh::LINKSAVEKEYMUTUALESDATOS, sh::LINKUPDATEMUTUALESDATOS, sh::LINKDELETEMUTUALESDATOS};
        f.closeQuestion = CloseQuestion::OfferSave;
        f.tracksMoves = true;
        return f;
    }();
    return d;
}

}  // namespace insurers

void DATOSFACTURACION(double coverage) {
    insurers::notesCoverage = static_cast<short>(coverage);
    sh::browse::runBrowse(insurers::datosFacturacion());
}

void UPDTOSFACTURACION() { sh::browse::runForm(insurers::updtosFacturacion()); }

}  // namespace matriz
