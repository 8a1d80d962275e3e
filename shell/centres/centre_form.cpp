/*
 * Builds the centre form's declaration once: a code field and a name field over the centres file,
 * with a unique code key and the centres save-key link rule. UPDATECENTROS opens it only for an
 * insert request. Any other request is cancelled through the global request and response without
 * opening a window.
 */
#include "shell/centres/centre_form.h"

#include "records/centros.h"
#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/links/link_rules.h"

namespace sh {

namespace {

browse::FormDecl makeCentreForm() {
    using namespace browse;
    const auto& C = rec::Centros();
    FormDecl d;
    d.file = &C;
    d.caption = "Centros";
    d.fields = {
        FormField{.prompt = "&Código:", .field = C.CODIGOCENTRO, .picture = "@n_4"},
        FormField{.prompt = "&Nombre:", .field = C.NOMBREEST, .picture = "@s60"},
    };
    d.uniqueKeys = {{C.KeyCodigo, "CEN:KeyCodigo"}};
    d.rules.saveKey = LINKSAVEKEYCENTROS;
    // A centre numbered 0 could never be chosen.
    d.checks = [](FormLogic& f) {
        // Returning false with the focus on the code keeps a record with code 0 from being saved.
        if (f.record().getLong(rec::Centros().CODIGOCENTRO) != 0) return true;
        rt::beep();
        f.setFocus(rec::Centros().CODIGOCENTRO);
        return false;
    };
    return d;
}

}  // namespace

const browse::FormDecl& centres::form() {
    // Built on the first call and shared by every later one.
    static const browse::FormDecl decl = makeCentreForm();
    return decl;
}

void UPDATECENTROS() {
    if (GlobalRequest != glo::InsertRecord) {
        GlobalRequest = 0;
        GlobalResponse = glo::RequestCancelled;
        return;
    }
    browse::runForm(centres::form());
}

}  // namespace sh
