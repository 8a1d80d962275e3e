// The coverage windows open offscreen with their captions; the coverage form shows its
// tabs as the coverage asks.
#include <string>
#include <tuple>
#include <vector>

#include "../masters_qt.h"
#include "../masters_support.h"
#include "matriz/insurers/accounting_files.h"
#include "matriz/insurers/coverages.h"
#include "matriz/insurers/documents.h"
#include "matriz/insurers/pickers.h"
#include "records/departamentos.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "shared/browse/browse_view.h"
#include "shared/browse/form_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using namespace masters_test;

// application() runs before any test builds a window. PathSCont is emptied so each test starts
// with no accounting path, unless the test sets one itself.
class CoverageViews : public MasterWindows {
protected:
    void SetUp() override {
        application();
        GLO::PathArchivos = st.folder().string();
        GLO::PathSCont.clear();
    }
};

TEST_F(CoverageViews, EachWindowOpensWithItsCaption) {
    // Each entry pairs a window procedure with the caption it should show. Note the trailing blank
    // in the account picker's caption.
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
        // Set before every procedure, so each window starts from the same request value.
        GlobalRequest = 4;
        EXPECT_EQ(captionOf(procedure), caption);
    }
}

TEST_F(CoverageViews, TheCoverageFormShowsItsTabsAsTheCoverageAsks) {
    // PAMI is stored as a type-7 coverage with a module amount, then loaded by key into the file's
    // record buffer. The form opened with request 2 is expected to show it as a change.
    const auto& MUT = rec::Mutuales();
    add(MUT, [&](rt::Record& r) {
        r.set(MUT.CODIGO, 27);
        r.set(MUT.NOMBRE, "PAMI");
        r.set(MUT.TIPOFACTURACION, 7);
        r.set(MUT.IMPORTECAPITA, 10.0);
    });
    // The buffer is cleared and given only the code, so the keyed get below finds coverage 27.
    rt::fileOf(MUT).rec().clear();
    rt::fileOf(MUT).rec().set(MUT.CODIGO, 27);
    // Holds the file open while get reads and the form runs.
    sh::OpenFiles files{&rt::fileOf(MUT)};
    ASSERT_EQ(rt::fileOf(MUT).get(MUT.KeyCodigoMutual), 0);
    GlobalRequest = 2;
    // The check runs on the procedure's first window, and the callback closes that window itself.
    onFirstWindow(matriz::UPDATEMUTUALES, [](rt::ProcedureWindow& w) {
        auto& f = dynamic_cast<sh::browse::FormView&>(w);
        EXPECT_EQ(f.windowTitle(), "Modificando Registro");
        QTabWidget* tabs = f.tabs();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 5);
        EXPECT_EQ(tabs->tabText(0), "  Datos Generales");
        EXPECT_TRUE(tabs->isTabVisible(2));  // PAMI's rule texts
        EXPECT_TRUE(tabs->isTabVisible(3));
        EXPECT_TRUE(tabs->isTabVisible(4));  // its own accounting block, which the postings by parts read
        EXPECT_EQ(tabs->tabText(4), "Parámetros de Exportación al Sistema Contable");
        w.close();
    });
}

// Each row stores a coverage of one billing type and reads the labels of four limit fields. Km
// from, HD sessions and DPCA sessions keep the same text in every row; only the km value label
// changes with the type.
TEST_F(CoverageViews, EveryLimitEntryIsLabelledByTheNameOfItsOwnField) {
    const auto& MUT = rec::Mutuales();
    const char* const km = "Kilometraje a partir del cual la mutual abona monto extra (por km.):";
    const char* const hd = "Máximo número de Sesiones mensuales admitidas (Hemodiálisis):";
    const char* const dpca = "Máximo número de Sesiones mensuales admitidas (DPCA):";
    const struct {
        int type;
        std::vector<std::string> prompts;  // km from, sessions HD, km value, sessions DPCA
    } cases[] = {
        {3, {km, hd, "Valor del Km. por sesión:", dpca}},  // the type leaves both labels blank
        {4, {km, hd, "Monto del km:", dpca}},
        {11, {km, hd, "Valor del Km. por sesión:", dpca}},
    };
    // Codes start at 40 and go up per row, so each type gets its own coverage rather than reusing
    // the last one.
    int code = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        add(MUT, [&](rt::Record& r) {
            r.set(MUT.CODIGO, code);
            r.set(MUT.NOMBRE, "COBERTURA " + std::to_string(code));
            r.set(MUT.TIPOFACTURACION, c.type);
        });
        rt::fileOf(MUT).rec().clear();
        // The post-increment keys this get by the row's own code and readies the next row's code.
        rt::fileOf(MUT).rec().set(MUT.CODIGO, code++);
        sh::OpenFiles files{&rt::fileOf(MUT)};
        ASSERT_EQ(rt::fileOf(MUT).get(MUT.KeyCodigoMutual), 0);
        GlobalRequest = 2;
        onFirstWindow(matriz::UPDATEMUTUALES, [&](rt::ProcedureWindow& w) {
            auto& f = dynamic_cast<sh::browse::FormView&>(w);
            std::vector<std::string> prompts;
            // Read in the same order as the expected prompts.
            for (rt::Fld field : {MUT.KMSDISTANTES, MUT.MAXSESIONESHD, MUT.KMVALOR, MUT.MAXSESIONESDPCA})
                prompts.push_back(f.controls(field).prompt->text().toStdString());
            EXPECT_EQ(prompts, c.prompts);
            w.close();
        });
    }
}

// Three departments: one with a plain note, one with none and one whose note has a line break. The
// test checks that the read-only note box follows the highlighted row.
TEST_F(CoverageViews, TheDepartmentListShowsTheHighlightedObservationAndWhereUpdatesComeFrom) {
    const auto& DEP1 = rec::Departamentos();
    for (auto [code, name, note] : {std::tuple{1, "CAPITAL", "Sin recargo."}, std::tuple{2, "RAWSON", ""},
                                    std::tuple{3, "ZONDA", "Traslado por ruta 12,\nida y vuelta."}})
        add(DEP1, [&](rt::Record& r) {
            r.set(DEP1.CODIGO, code);
            r.set(DEP1.DESCRIPCION, name);
            r.set(DEP1.OBSERVACION, note);
        });
    QStringList notes, texts;
    bool readOnly = false;
    whenOpen<sh::browse::BrowseView>([&](sh::browse::BrowseView& w) {
        readOnly = w.rowText()->isReadOnly();
        // Only flat buttons are collected, and exactly one is expected: the update-source text.
        for (auto* b : w.findChildren<QPushButton*>())
            if (b->isFlat()) texts << b->text();
        // The note box is read before each Down key, so the three notes belong to rows 1, 2 and 3
        // in that order.
        for (int row = 0; row < 3; ++row) {
            notes << w.rowText()->toPlainText();
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(w.list(), &down);
        }
        // Exit is clicked inside the callback, so SELECTDEPARTAMENTOS returns and the checks below
        // run.
        w.button(sh::browse::Button::Exit)->click();
    });
    GlobalRequest = 0;
    matriz::SELECTDEPARTAMENTOS();
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(notes, (QStringList{"Sin recargo.", "", "Traslado por ruta 12,\nida y vuelta."}));
    EXPECT_EQ(texts, QStringList{"Solicite la actualización de la tabla a su Asociación"});
}

}  // namespace
