// The coverage windows open offscreen with their captions; the coverage form shows its
// tabs as the coverage asks.
#include "../masters_qt.h"
#include "../masters_support.h"
#include "matriz/insurers/accounting_files.h"
#include "matriz/insurers/coverages.h"
#include "matriz/insurers/documents.h"
#include "matriz/insurers/pickers.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "shared/browse/form_view.h"

#include <QTabWidget>

namespace {

using namespace masters_test;

class CoverageViews : public MasterWindows {
protected:
    void SetUp() override {
        application();
        GLO::PathArchivos = st.folder().string();
        GLO::PathSCont.clear();
    }
};

TEST_F(CoverageViews, EachWindowOpensWithItsCaption) {
    const std::pair<void (*)(), const char*> windows[] = {
        {matriz::ABMMUTUALES, "COBERTURAS"},
        {matriz::SELECTALIASMUTUALES, "Coberturas"},
        {matriz::SELECTDEPARTAMENTOS, "Departamentos"},
        {matriz::SELECTTERCEROS, "Terceros"},
        {matriz::SELECTCOMPROBANTES, "Comprobantes"},
        {matriz::SELECTCTA, "Cuentas "},
        {matriz::DOCUMINISTERIO, "Documentación"},
    };
    for (const auto& [procedure, caption] : windows) {
        GlobalRequest = 4;
        EXPECT_EQ(captionOf(procedure), caption);
    }
}

TEST_F(CoverageViews, TheCoverageFormShowsItsTabsAsTheCoverageAsks) {
    const auto& MUT = rec::Mutuales();
    add(MUT, [&](rt::Record& r) {
        r.set(MUT.CODIGO, 27);
        r.set(MUT.NOMBRE, "PAMI");
        r.set(MUT.TIPOFACTURACION, 7);
        r.set(MUT.IMPORTECAPITA, 10.0);
    });
    rt::fileOf(MUT).rec().clear();
    rt::fileOf(MUT).rec().set(MUT.CODIGO, 27);
    sh::OpenFiles files{&rt::fileOf(MUT)};
    ASSERT_EQ(rt::fileOf(MUT).get(MUT.KeyCodigoMutual), 0);
    GlobalRequest = 2;
    onFirstWindow(matriz::UPDATEMUTUALES, [](rt::ProcedureWindow& w) {
        auto& f = dynamic_cast<sh::browse::FormView&>(w);
        EXPECT_EQ(f.windowTitle(), "Modificando Registro");
        QTabWidget* tabs = f.tabs();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 5);
        EXPECT_EQ(tabs->tabText(0), "  Datos Generales");
        EXPECT_TRUE(tabs->isTabVisible(2));  // PAMI's rule texts
        EXPECT_TRUE(tabs->isTabVisible(3));
        EXPECT_FALSE(tabs->isTabVisible(4));  // never shown
        w.close();
    });
}

}  // namespace
