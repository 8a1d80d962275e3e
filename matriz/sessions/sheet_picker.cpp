/*
 * Declares the active-patient picker, listed and located by name and limited to the current
 * centre, and five progress notices. A notice shows only when a QApplication is running, and each
 * one sets GlobalResponse to RequestCancelled.
 */
#include "matriz/sessions/sheet_picker.h"

#include <QApplication>

#include "records/globals.h"
#include "records/pac_sesiones.h"
#include "runtime/window/notice_window.h"
#include "shared/browse/procedures.h"

namespace matriz::sessions {

namespace sheet_picker {

const sh::browse::BrowseDecl& list() {
    // Built on the first call and kept; later calls return the same declaration.
    static const sh::browse::BrowseDecl d = [] {
        using namespace sh::browse;
        const auto& ALI19 = rec::AliasPacSes2();
        BrowseDecl b;
        b.file = &ALI19;
        b.caption = "Selección Pacientes Activos";
        b.shape = Shape::Select;
        b.orders = {Order{"", ALI19.KeyNombre, Locator{LocatorKind::Typed, ALI19.NOMBRE}}};
        Column number{"Nro Afiliado", ALI19.NROAFILIADO, {}, "@n_14", 59, Align::Right};
        b.columns = {Column{" Nombre", ALI19.NOMBRE, {}, "@s50", 158}, number};
        // Only this centre's sheets are offered.
        b.filter = [](const rt::Record& r) { return r.getLong(rec::AliasPacSes2().CODIGOCENTRO) == GLO::Cuenta; };
        return b;
    }();
    return d;
}

}  // namespace sheet_picker

void SELECTPACSES2() { sh::browse::runBrowse(sheet_picker::list()); }

namespace {

void notice(const char* text) {
    // Without a window system (a batch run) there is no one to tell: the step goes on.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) rt::showNotice(text, 300);
    // Set whether or not the notice was shown, so a batch run gets the same response.
    GlobalResponse = glo::RequestCancelled;
}

}  // namespace

void ELIMINANDO() { notice("ELIMINANDO REGISTROS ANTERIORES"); }
void GENERANDO() { notice("GENERANDO NUEVA PLANILLA"); }
void FINALIZANDO() { notice("PROCESO FINALIZADO"); }
void PLANILLASORIGINALES() { notice("Imprimiendo Planillas Originales"); }
void PLANILLASCOMPLEMENTARIAS() { notice("Imprimiendo Planillas Complementarias"); }

}  // namespace matriz::sessions
