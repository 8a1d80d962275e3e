// "Diferencias en declaración traslados": the centre's rows of ControlTraslados, all or
// those of one billed period, and the comparison report of the highlighted row's coverage
// and periods. A list declaration on the one browse machinery.
#include <memory>

#include "factura/reports/transport_control.h"
#include "records/centros.h"
#include "records/control_traslados.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/picture.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/procedures.h"

namespace factura::reports {

namespace {

using namespace sh::browse;

sh::browse::BrowseDecl transportList() {
    const auto& C = rec::ControlTraslados();
    auto period = std::make_shared<long>(0);  // the billed period filtered on; 0: all
    BrowseDecl b;
    b.file = &C;
    b.caption = "Diferencias en declaración traslados";
    b.shape = Shape::Select;
    b.hasSelectButton = false;
    b.otherFiles = {&rec::Centros(), &rec::Mutuales()};
    // There is only one order. Its locator is a date entry on PERIODOACTUAL, and Filtrar reads the
    // text typed there.
    b.orders = {Order{"", C.KeyPeriodoCentro,
                      Locator{LocatorKind::Entry, C.PERIODOACTUAL, "@d14b", "Periodo Facturado:", {}}}};
    Column afiliado{"Nro Afiliado", C.NROAFILIADO, {}, "@n_14", 56};
    Column cuit{"C.U.I.T:", C.CUIL, {}, "@p##-########-#p", 56};
    Column nombre{"Nombre", C.NOMBRE, {}, "@s50", 160};
    // Columns sharing a group string are shown under one common heading.
    afiliado.group = cuit.group = nombre.group = "Afiliado";
    Column anterior{"Anterior", C.PERIODOANTERIOR, {}, "@d14b", 48};
    Column actual{"Actual", C.PERIODOACTUAL, {}, "@d14b", 48};
    anterior.group = actual.group = "Periodos";
    Column kmsAnt{"Anteriores", C.KMSANTERIORES, {}, "@n_5", 40};
    Column kmsAct{" Actuales", C.KMSACTUALES, {}, "@n_5", 40};
    kmsAnt.group = kmsAct.group = "Kms. declarados";
    Column impAnt{" Anterior", C.IMPORTEANTERIOR, {}, "@n-11.2", 56};
    Column impAct{"Actual", C.IMPORTENUEVO, {}, "@n-11.2", 56};
    impAnt.group = impAct.group = "Importes Traslados";
    b.columns = {Column{"CTRO", C.CODIGOCENTRO, {}, "@n_5", 28},
                 Column{"Mutual", C.CODIGOMUTUAL, {}, "@n_5", 28},
                 afiliado, cuit, nombre, anterior, actual, kmsAnt, kmsAct, impAnt, impAct};
    // Runs for every row the list reads. GLO::Cuenta is passed as the centre, and the period is
    // read through the pointer on each call.
    b.filter = [period](const rt::Record& r) { return listedRow(r, GLO::Cuenta, *period); };
    b.extraButtons = {
        ExtraButton{"Filtrar",
                    [period](BrowseLogic& list) {
                        // Parses the locator's text with the same "@d14b" picture the locator
                        // shows. A result of 0 shows the message and leaves the filter unchanged.
                        const long typed = rt::deformatDate(list.locatorText(), "@d14b");
                        if (typed == 0) {
                            rt::message(kNoPeriodToFilter);
                            return;
                        }
                        *period = typed;
                        // Called only after the new period is stored, so the list reloads with the
                        // filter already reading it.
                        list.filterChanged();
                    }},
        ExtraButton{"Ver Todos",
                    [period](BrowseLogic& list) {
                        *period = 0;
                        // Resetting to 0 makes listedRow keep all of the centre's rows again.
                        list.filterChanged();
                    }},
        ExtraButton{"Imprimir", [](BrowseLogic& list) {
                        // The file's current record is the highlighted row. Its coverage and both
                        // periods choose the comparison, and the report then keeps only its own
                        // centre's rows.
                        const rt::Record& r = list.file().rec();
                        const auto& CT = rec::ControlTraslados();
                        IMPCTRLTRASLADOS(long(r.getLong(CT.CODIGOMUTUAL)), long(r.getLong(CT.PERIODOACTUAL)),
                                         long(r.getLong(CT.PERIODOANTERIOR)));
                    }}};
    return b;
}

}  // namespace

// Builds a fresh declaration, and so a fresh period of 0, on each call.
void CONTROLTRASLADOS() { runBrowse(transportList()); }

}  // namespace factura::reports
