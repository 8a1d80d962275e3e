// A new centre as a clerk meets it: "GENERA FACTURA" asks for the centre's local unit in
// Archivos / Centros; the unit set there through the centre list and form lets the run go on.
#include <gtest/gtest.h>

#include <algorithm>

#include "factura/run/original_run.h"
#include "matriz/centres/centres.h"
#include "records/centros.h"
#include "records/globals.h"
#include "records/ugl.h"
#include "run_fixture.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"

namespace {

class NewCentre : public testing_support::RunFolder {
protected:
    NewCentre() {
        vars.pres = 1;
        loggedEngines({"FACTURATIPO3MYT"});
    }
};

TEST_F(NewCentre, TheLocalUnitBillingAsksForIsSetInTheCentreFormAndTheRunGoesOn) {
    const auto& CEN = rec::Centros();
    const auto& U = rec::UGL();
    {
        sh::OpenFiles held{&file(CEN), &file(U)};
        file(CEN).rec().clear();
        file(CEN).rec().set(CEN.CODIGOCENTRO, 12);
        file(CEN).rec().set(CEN.NOMBREEST, "CENTRO DE DIALISIS DEL SUR");
        ASSERT_EQ(file(CEN).add(), 0);
        file(U).rec().clear();
        file(U).rec().set(U.CODIGO, "0601");
        file(U).rec().set(U.DESCRIPCION, "UGL VI - CORDOBA");
        ASSERT_EQ(file(U).add(), 0);
    }
    factura::runOriginal(context);
    EXPECT_EQ(texts().back(),
              "Especifique a que UGL pertenece el centro|Para ello diríjase al Menú ARCHIVOS/CENTROS|Muchas Gracias");

    // Archivos / 1. Centros: "Cambiar" on the centre, the unit typed, "Aceptar".
    sh::browse::BrowseDecl list = matriz::centres::list();
    list.form = [&] {
        sh::browse::FormLogic form(matriz::centres::form());
        ASSERT_TRUE(form.open());
        form.windowOpened();
        form.record().set(CEN.UGL, "0601");
        form.fieldAccepted(form.index(CEN.UGL));
        form.accept();
        EXPECT_TRUE(form.wantsClose()) << texts().back();
        form.closed();
    };
    GlobalRequest = 0;
    {
        sh::browse::BrowseLogic centres(list);
        centres.setPageSize(5);
        centres.open();
        centres.windowOpened();
        centres.press(sh::browse::Button::Change);
        centres.press(sh::browse::Button::Exit);
    }

    windows.calls.clear();
    factura::runOriginal(context);
    EXPECT_NE(std::find(windows.calls.begin(), windows.calls.end(), "FACTURATIPO3MYT"), windows.calls.end());
    EXPECT_EQ(windows.calls.back(), "releeSeleccion");
}

}  // namespace
