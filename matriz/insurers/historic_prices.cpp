/*
 * Declares, once, a read-only select list over MutualesPre that shows only the rows whose OTROS is
 * 1, in coverage-code order with a step locator on CODIGO. VISTAMUTUALESPRE runs it. The columns
 * are a mark icon, the code, the name, a limit date derived from AUDITORIA, then nine amounts
 * grouped under "Importes". A legend explains what the limit date means for billing.
 */
#include "matriz/insurers/historic_prices.h"

#include "records/mutuales_pre.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "shared/browse/procedures.h"

namespace matriz::insurers {

using namespace sh::browse;

const BrowseDecl& historicPrices() {
    // The lambda runs on the first call only; every later call returns the same static
    // declaration.
    static const BrowseDecl d = [] {
        const auto& M = rec::MutualesPre();
        BrowseDecl b;
        b.file = &M;
        b.caption = "Vista SOLO Coberturas disponibles para facturar a Valores Históricos desde la Fecha Límite";
        // Read-only: started from the menu, a select list shows "Salir" alone.
        b.shape = Shape::Select;
        b.orders = {Order{"", M.KeyCodigoMutual, Locator{LocatorKind::Step, M.CODIGO}}};
        // Only rows with OTROS equal to 1 are listed.
        b.filter = [](const rt::Record& r) { return r.getLong(rec::MutualesPre().OTROS) == 1; };
        Column mark{"", M.OTROS, {}, "@n3", 12};
        mark.icon = [](const rt::Record& r) {
            // The icon uses the same OTROS test as the filter.
            return std::string(r.getLong(rec::MutualesPre().OTROS) == 1 ? "Aceptar.ico" : "nada.ico");
        };
        // The limit date is kept as the digits of its day number.
        Column limit{"Fecha Límite", {}, [](const rt::Record& r) {
                         // AUDITORIA is text: it is parsed as a decimal, truncated to a long day
                         // count, and that count is formatted with the @d6 date picture.
                         const auto day = rt::textToDecimal(r.getString(rec::MutualesPre().AUDITORIA)).toLong();
                         return rt::format(static_cast<long long>(day), "@d6");
                     },
                     "@d6", 44};
        std::vector<Column> amounts = {
            Column{"Módulo", M.IMPORTECAPITA, {}, "@n10.2b", 44, Align::Right},
            Column{"Sesion HD", M.VALORSESIONH, {}, "@n-11.2", 48, Align::Right},
            Column{"DPCA", M.VALORSESIOND, {}, "@n-11.2", 48, Align::Right},
            Column{"DPA", M.IMPORTEDPA, {}, "@n-11.2", 48, Align::Right},
            Column{"Ext. y Rec. Cateter", M.IMPORTE4, {}, "@n-11.2", 56, Align::Right},
            Column{"Col.Cat.y Ent.Mensual", M.COLOCACATETER, {}, "@n-13.2", 60, Align::Right},
            Column{"Rec.Cateter", M.PERENTRERA, {}, "@n-13.2", 52, Align::Right},
            Column{"Ext.Cateter", M.EXTRECATETER, {}, "@n-13.2", 52, Align::Right},
            Column{"Km Valor", M.KMVALOR, {}, "@n-10.2", 44, Align::Right},
        };
        // Each amount column gets the shared "Importes" group heading, set after the columns are
        // built.
        for (auto& c : amounts) c.group = "Importes";
        // The fixed columns come first: mark, code, name and limit date. The amounts are appended
        // after them in the order listed.
        b.columns = {mark, Column{"Código", M.CODIGO, {}, "@n_4", 20, Align::Right},
                     Column{"Nombre", M.NOMBRE, {}, "@s100", 160}, limit};
        b.columns.insert(b.columns.end(), amounts.begin(), amounts.end());
        b.legends = {Legend{"Fecha Límite: Fecha a partir de la cual se factura bajo los montos expresados en esta "
                            "planilla. Si se intenta facturar por debajo de 'Fecha Límite' el sistema emitirá un aviso "
                            "preguntado si desea continuar"}};
        return b;
    }();
    return d;
}

void VISTAMUTUALESPRE() { runBrowse(historicPrices()); }

}  // namespace matriz::insurers
