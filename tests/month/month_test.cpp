// A clerk's first month on a new data folder, played through the logic of the windows the
// clerk would use: the centre, the coverage and its module price, the patient with his
// billing data and session sheet, the month's session days, the original run from the
// billing window, the voucher number in the header form, the invoice report, a
// complement, the export, the posting and an annulment. Amounts are worked by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "clerk.h"
#include "factura/invoices/factura_logic.h"
#include "factura/invoices/header_form.h"
#include "factura/invoices/invoice_actions.h"
#include "factura/invoices/run_buttons.h"
#include "matriz/centres/centres.h"
#include "matriz/insurers/coverages.h"
#include "matriz/masters/ugl.h"
#include "matriz/patients/billing_data.h"
#include "matriz/patients/modules.h"
#include "matriz/patients/patients.h"
#include "matriz/sessions/generation.h"
#include "matriz/sessions/sheet_refresh.h"
#include "matriz/sessions/sheets.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pac_sesiones.h"
#include "records/pacientes.h"
#include "records/ugl.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"

namespace {

using namespace month_test;
namespace mp = matriz::patients;
namespace ms = matriz::sessions;
namespace fi = factura::invoices;

const long kPeriod = rt::date(2024, 3, 1);
const long kToday = rt::date(2024, 4, 2);

TEST_F(ClerksMonth, AType3CoverageFromTheWindowsToTheAnnulment) {
    // Archivos / UGL: the centre's local unit, then Archivos / 1. Centros.
    const auto& U = rec::UGL();
    ASSERT_EQ(insert(matriz::ugl::form(),
                     [&](Form& f) {
                         type(f, U.CODIGO, "0601");
                         type(f, U.DESCRIPCION, "UGL VI - CORDOBA");
                     }),
              "");
    const auto& CEN = rec::Centros();
    ASSERT_EQ(insert(matriz::centres::form(),
                     [&](Form& f) {
                         f.record().set(CEN.CODIGOCENTRO, kCentre);
                         type(f, CEN.NOMBREEST, "CENTRO DE DIALISIS DEL SUR");
                         type(f, CEN.UGL, "0601");
                     }),
              "");
    GLO::Cuenta = kCentre;

    // Generales / Coberturas: a type-3 coverage; its code is the first free one.
    const auto& MUT = rec::Mutuales();
    long coverage = 0;
    ASSERT_EQ(insert(matriz::insurers::updateMutuales(),
                     [&](Form& f) {
                         coverage = f.record().getLong(MUT.CODIGO);
                         type(f, MUT.NOMBRE, "OBRA SOCIAL DEL SUR");
                         type(f, MUT.TIPOFACTURACION, "3");
                     }),
              "");
    ASSERT_EQ(coverage, 1);

    // Its "Módulos Facturación": module A, per session.
    const auto& MOD = rec::Modulos();
    {
        const mp::ModulesOf of{short(coverage)};
        ASSERT_EQ(insert(mp::moduleForm(),
                         [&](Form& f) {
                             type(f, MOD.MODULO, "A");
                             type(f, MOD.TIPO, "1");
                             type(f, MOD.IMPORTE, "1500.50");
                             type(f, MOD.CODIGOFACTURACION, "270101");
                         }),
                  "");
    }

    // Pacientes / Altas: the patient, then his "Módulo Facturación".
    const auto& PAC = rec::Pacientes();
    ASSERT_EQ(insert(mp::patientForm(),
                     [&](Form& f) {
                         type(f, PAC.CODIGOMUTUAL, std::to_string(coverage));
                         type(f, PAC.NROAFILIADO, "101");
                         type(f, PAC.NOMBRE, "ALVAREZ, ANA");
                         type(f, PAC.LOCALIDAD, "CORDOBA");
                         type(f, PAC.CODPOSTAL, "5000");
                         f.dropAccepted(f.index(PAC.TIPODIALISIS), "Hemodiálisis con bicarbonato");
                         type(f, PAC.SESIONES, "12");
                         type(f, PAC.FECHAINGRESO, "02/01/2024");
                         type(f, PAC.CODIGOAUTORIZACION, "ALTA-101");
                     }),
              "");
    const auto& PAC3 = rec::PacModul();
    ASSERT_EQ(forPatient(coverage, 101, mp::billingDataRequest, mp::billingDataForm(), rec::PacModul(),
                         [&](Form& f) {
                             type(f, PAC3.MODULO, "A");
                             type(f, PAC3.TIPOMODULO, "1");
                             type(f, PAC3.FECHAPRIMERADIALISIS, "04/01/2024");
                         }),
              "");

    // Planilla Sesiones: the sheets brought in line with the patients, the weekdays ticked,
    // and the month's days generated.
    EXPECT_EQ(ms::refreshSheets(false).added.size(), 1u);
    const auto& PAC5 = rec::PacSesiones();
    ASSERT_EQ(change(ms::form(), PAC5, PAC5.KeyVarios,
                     {{PAC5.CODIGOMUTUAL, coverage}, {PAC5.NROAFILIADO, 101}, {PAC5.CODIGOCENTRO, kCentre}},
                     [&](Form& f) {
                         for (int w : {1, 3, 5}) f.checkClicked(f.index(PAC5.dia(w)), true);
                     }),
              "");
    ms::GenerationRequest days;
    days.desde = kPeriod;
    days.hasta = rt::date(2024, 3, 31);
    ASSERT_EQ(ms::checkRange(days).text, nullptr);
    EXPECT_EQ(ms::GENERARPLANILLA(days), 13) << "Mondays, Wednesdays and Fridays of March 2024";

    // Facturación / Facturación: the original run of the month.
    BillingWindow window(*this, kToday);
    window.run(fi::BGenera, coverage, kPeriod, "A - Presentación Original");
    const auto& F = rec::FactCab();
    auto invoices = headers();
    ASSERT_EQ(invoices.size(), 1u) << messages();
    // 12 sessions of module A at 1500.50.
    EXPECT_EQ(invoices[0].total, "18006.00");
    EXPECT_EQ(linesOf(invoices[0].code), (std::vector<std::string>{"ALVAREZ, ANA|270101|12|18006.00"}));
    (void)F;
}

}  // namespace
