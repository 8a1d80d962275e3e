// The invoice header form on screen: it opens over a coverage-43 invoice with its panel,
// fits the smallest screen the clinics use, and shows the numbers the invoice asks for.
#include <gtest/gtest.h>

#include "factura/invoices/header_form.h"
#include "factura/support/billing_folder.h"
#include "records/centros.h"
#include "records/complementos.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/parametros.h"
#include "shared/browse/form_logic.h"
// Qt after the storage headers.
#include "shared/browse/form_view.h"
#include "support/qt_environment.h"

#include <QApplication>
#include <QLabel>

namespace {

using namespace factura::invoices;

// Adds nothing to BillingFolder; the test relies on its file, header and line helpers and on its
// open list, which keeps each file taken into it open for the test.
class HeaderFormWindow : public testing_support::BillingFolder {};

TEST_F(HeaderFormWindow, OpensWithItsPanelAndFitsTheScreen) {
    // The header below is written for centre 12, the same value as this account; it is put back to
    // 0 at the end so later tests do not start with it.
    GLO::Cuenta = 12;
    const auto& F = rec::FactCab();
    const auto& L = rec::FacCue();
    // These are the coverage, parameter, patient-module, centre and complement files that the
    // header form reads when it opens, so each is opened before the form is built.
    for (const rt::FileDef* d : std::initializer_list<const rt::FileDef*>{&rec::Mutuales(), &rec::Parametros(),
                                 &rec::PacModul(), &rec::Centros(), &rec::AliasComplementos()})
        open.take(file(*d));
    auto& m = file(rec::Mutuales());
    m.rec().clear();
    m.rec().set(rec::Mutuales().CODIGO, 43);
    m.rec().set(rec::Mutuales().NOMBRE, "IOSFA - EX PROFE");
    // Coverage 43 gets billing type 3, the same setup as the panel test in the headless form
    // tests.
    m.rec().set(rec::Mutuales().TIPOFACTURACION, 3);
    ASSERT_EQ(m.add(), 0);
    ASSERT_EQ(header(4301, 12, 43, 152400.5, "000100000301"), 0);
    auto& h = file(F);
    h.rec().set(F.CONCEPTO, "Periodo 03/2024 - 3 Afiliados");
    h.rec().set(F.TOTALCAPITAS, rt::Decimal(3));
    h.rec().set(F.TIPOCOMPROBANTE, 1);
    ASSERT_EQ(h.put(), 0);
    // Each row becomes one invoice line: its amount, its FACTURA kind and its CLAVE code. Kinds 1
    // and 2 both appear, so the invoice has lines on both the obligatory and the voluntary side.
    struct Row {
        double amount;
        int kind;
        const char* code;
    };
    for (const Row& r : {Row{98000.5, 1, "270102"}, Row{45000, 2, "270102"}, Row{7200, 1, "270315"},
                         Row{2200, 2, "270316"}}) {
        // line() leaves the new line in the FacCue buffer, so kind and code are set on that record
        // and written back with put.
        ASSERT_EQ(line(4301, r.amount), 0);
        file(L).rec().set(L.FACTURA, r.kind);
        file(L).rec().set(L.CLAVE, r.code);
        ASSERT_EQ(file(L).put(), 0);
    }
    // Header 4301 is read back into the buffer because the form opens over whatever record the
    // buffer holds.
    h.rec().clear();
    h.rec().set(F.CODIGO, 4301);
    ASSERT_EQ(h.get(F.KeyCodigoRelation), 0);

    // The form is opened as a change to an existing record, not as an insert.
    GlobalRequest = glo::ChangeRecord;
    auto logic = std::make_unique<sh::browse::FormLogic>(headerForm());
    ASSERT_TRUE(logic->open());
    // The view takes ownership of the logic through the moved unique_ptr; the view itself is a raw
    // pointer and is deleted only after close.
    auto* view = new sh::browse::FormView(std::move(logic));
    view->show();
    // Processing events lets the show event run, which is what hasOpened reports.
    QApplication::processEvents();
    ASSERT_TRUE(view->hasOpened());
    auto& form = view->logic();
    EXPECT_EQ(view->windowTitle().toStdString(), "CUERPO DE FACTURA");
    // On this invoice the voluntary number and the voluntary-transport number are shown, and the
    // ambulance number is hidden.
    EXPECT_TRUE(form.fieldVisible(form.index(F.NROCOMPVOLUNTARIOS)));
    EXPECT_TRUE(form.fieldVisible(form.index(F.NROCOMPTRASLADOSVOL)));
    EXPECT_FALSE(form.fieldVisible(form.index(F.NROCOMPAMBULANCIA)));
    // The window must fit inside 1366 by 740 pixels.
    EXPECT_LE(view->width(), 1366);
    EXPECT_LE(view->height(), 740);
    // A screenshot is saved only when TARVIO_SCREENSHOT holds a file path.
    if (const char* shot = std::getenv("TARVIO_SCREENSHOT")) view->grab().save(QString::fromUtf8(shot));
    view->close();
    delete view;
    GLO::Cuenta = 0;
}

}  // namespace
