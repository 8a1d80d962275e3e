/*
 * Builds the read-only browse of the Actual file once, caches it in a function-local static, and
 * runs it; later calls reuse that declaration.
 */
#include "factura/admin/update_log.h"

#include "records/actual.h"
#include "shared/browse/procedures.h"

namespace factura::admin {

const sh::browse::BrowseDecl& updateLog() {
    static const sh::browse::BrowseDecl d = [] {
        using namespace sh::browse;
        const auto& ACT = rec::Actual();
        BrowseDecl b;
        b.file = &ACT;
        b.caption = "Actualizaciones";
        b.shape = Shape::Select;
        b.hasSelectButton = false;
        b.orders = {Order{"", rt::Key{}}};  // the file's record order: the order of the updates
        b.columns = {Column{"Fecha", ACT.FECHA, {}, "@d6b", 50, Align::Center}, Column{"Nro", ACT.NRO, {}, "@n_4", 24},
                     Column{"Concepto", ACT.DESCRIPCION, {}, "@s100", 300}};
        b.labels.select = "";
        // With no select button, an empty select label and a double-click that does nothing, the
        // list offers no way to pick a row.
        b.doubleClick = [](BrowseLogic&) {};
        return b;
    }();
    return d;
}

void ACTUALIZACIONES() { sh::browse::runBrowse(updateLog()); }

}  // namespace factura::admin
