// A clerk's month end, as a new user meets it: the month is billed, the invoice numbered
// and dated in the header form, its report asked for, and the invoice annulled.
#include <gtest/gtest.h>

#include "factura/invoices/header_form.h"
#include "factura/invoices/invoice_actions.h"
#include "factura/procedures.h"
#include "factura/support/engine_folder.h"
#include "records/complementos.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"
#include "shared/browse/form_logic.h"

namespace {

using namespace testing_support;
using namespace factura::invoices;

class MonthEnd : public EngineFolder {
protected:
    MonthEnd() : EngineFolder(3) {}
    const rec::FactCabFile& F = rec::FactCab();

    void SetUp() override {
        GLO::Cuenta = kCentre;
        period = rt::date(2024, 3, 1);
        coverage(43, 5000);
        price(43, "A", "1500.50", 270102);
        patient(43, 101, "ALVAREZ, ANA");
        for (const rt::FileDef* d : std::initializer_list<const rt::FileDef*>{&rec::AliasComplementos(), &rec::Complementos()})
            open.take(file(*d));
    }
    void TearDown() override {
        GLO::Cuenta = 0;
        EngineFolder::TearDown();
    }
    void highlight(long code) {
        auto& h = file(F);
        h.rec().clear();
        h.rec().set(F.CODIGO, code);
        ASSERT_EQ(h.get(F.KeyCodigoRelation), 0);
    }
    std::string last() { return station.messages().last().text; }
};

TEST_F(MonthEnd, BillNumberAndDatePrintRequestAndAnnul) {
    ASSERT_TRUE(run("FACTURATIPO3MODULOS", 43, period)) << ::testing::PrintToString(texts());
    ASSERT_EQ(headers().size(), 1u);
    const long code = headers()[0].code;
    const auto later = [](const std::string& name) { factura::invoke(name); };

    // Unnumbered, the invoice cannot be printed.
    highlight(code);
    REPORTESFACTURACION(later);
    EXPECT_EQ(last(), "Ingrese el Nro. de Comprobante..");

    // "Cambiar / Datar": the header form, reached by name as the billing window calls it.
    highlight(code);
    sh::browse::FormLogic form(headerForm());
    GlobalRequest = glo::ChangeRecord;
    ASSERT_TRUE(form.open());
    form.windowOpened();
    ASSERT_FALSE(form.wantsClose()) << last();
    EXPECT_TRUE(form.fieldVisible(form.index(F.NROCOMPVOLUNTARIOS))) << "coverage 43 bills voluntary patients";
    form.record().set(F.FECHA, rt::date(2024, 4, 2));
    form.record().set(F.TIPOCOMPROBANTE, 2);
    form.record().set(F.NROCOMPROBANTE, "301");
    form.record().set(F.NROCOMPVOLUNTARIOS, "302");
    form.accept();
    ASSERT_TRUE(form.wantsClose()) << last();
    EXPECT_EQ(form.response(), glo::RequestCompleted);
    form.closed();

    highlight(code);
    EXPECT_EQ(file(F).rec().getString(F.NROCOMPROBANTE), "000000000301");
    EXPECT_EQ(file(F).rec().getString(F.NROCOMPVOLUNTARIOS), "000000000302");
    EXPECT_EQ(file(F).rec().getLong(F.FECHA), rt::date(2024, 4, 2));

    // "Reportes de Facturación" now asks for the coverage's report.
    REPORTESFACTURACION(later);
    EXPECT_EQ(last(), "El procedimiento IMPFACOBLSF no ha sido definido.");

    // "Anular/Borrar": annulled, its lines gone and its number kept.
    station.messages().answer(rt::ButtonAbort);  // "ANULAR"
    station.messages().answer(rt::ButtonYes);
    highlight(code);
    ASSERT_TRUE(ANULARBORRAR([](short, long) { return true; })) << last();
    highlight(code);
    EXPECT_EQ(file(F).rec().getLong(F.ESTADO), 2);
    EXPECT_EQ(file(F).rec().getString(F.NROCOMPROBANTE), "000000000301");
    EXPECT_TRUE(lines(code).empty());
    REPORTESFACTURACION(later);
    EXPECT_EQ(last(), "FACTURA ANULADA...");
}

// Every window the billing window and the menu start by name is there.
TEST(FacturaProcedures, TheInvoiceAndAdministrationWindowsAreDefined) {
    sh::ProcedureRegistry r;
    factura::registerProcedures(r);
    for (const char* name : {"FACTURA", "UPDATEFACTURA", "UDDATEFACCUE", "BROWSEPARAMETROS", "UPDATEPARAMETRO",
                             "BROWSENUMERADORES", "UPDATENUMERADOR", "ACTUALIZACIONES", "REMOVERFACCENTRO", "CAMBIACODIGO",
                             "WINTRANSFACTURA", "WINREPPACIENTES", "WINHISTORICOLABORATORIO", "HISTORICODELABORATORIO"})
        EXPECT_TRUE(r.has(name)) << name;
}

}  // namespace
