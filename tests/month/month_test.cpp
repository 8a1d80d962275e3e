// A clerk's first month on a new data folder, played through the logic of the windows the
// clerk would use. A modules coverage (type 3): the centre, the coverage and its module
// price, the patient with his billing data and session sheet, the month's session days,
// the original run from the billing window, the voucher number in the header form, the
// invoice report, a late patient's complement, the export, the posting whole with the
// right a new folder gives its administrator (into the least accounting system the billing
// window offers in an empty accounting folder, filled through its lists), and an
// annulment. A capita coverage (type 1), which bills a patient only with his laboratory
// report of the month and is posted by parts; and PAMI (type 7), with
// the patient's transport, his authorisation order and incentive report, and the data the
// exchange file declares. Amounts are worked by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "clerk.h"
#include "factura/accounting/part_posting.h"
#include "factura/accounting/part_window.h"
#include "factura/accounting/posting_files.h"
#include "factura/accounting/posting_windows.h"
#include "factura/admin/parameters.h"
#include "factura/exports/export_windows.h"
#include "factura/invoices/factura_logic.h"
#include "factura/invoices/header_form.h"
#include "factura/invoices/invoice_actions.h"
#include "factura/invoices/run_buttons.h"
#include "factura/pami_file/network_settings.h"
#include "factura/reports/anexo4.h"
#include "factura/reports/billing_reports.h"
#include "factura/reports/choice_report.h"
#include "matriz/centres/centres.h"
#include "matriz/insurers/accounting_files.h"
#include "matriz/insurers/accounting_lists.h"
#include "matriz/insurers/accounting_parameters.h"
#include "matriz/insurers/coverages.h"
#include "matriz/masters/ugl.h"
#include "matriz/patients/billing_data.h"
#include "matriz/patients/incentives.h"
#include "matriz/patients/lab_report.h"
#include "matriz/patients/modules.h"
#include "matriz/patients/orders.h"
#include "matriz/patients/patient_rows.h"
#include "matriz/patients/patients.h"
#include "matriz/patients/places.h"
#include "matriz/sessions/generation.h"
#include "matriz/sessions/sheet_procedures.h"
#include "matriz/sessions/sheet_refresh.h"
#include "matriz/sessions/sheets.h"
#include "records/accounting.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/modulos.h"
#include "records/mut_ctble.h"
#include "records/mutuales.h"
#include "records/pac_lab.h"
#include "records/pac_modul.h"
#include "records/pac_sesiones.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "records/pract_indicadas_op.h"
#include "records/provlab.h"
#include "records/ugl.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"
#include "shared/browse/field_text.h"

namespace {

using namespace month_test;
namespace mp = matriz::patients;
namespace ms = matriz::sessions;
namespace fi = factura::invoices;

const long kPeriod = rt::date(2024, 3, 1);
const long kToday = rt::date(2024, 4, 2);
// A PAMI affiliate: the beneficiary's twelve digits and the relationship's two.
const long kPamiAffiliate = 15012345678901;

TEST_F(ClerksMonth, ThreeCoveragesBilledFromTheWindows) {
    // Archivos / UGL: the centre's local unit, then Archivos / 1. Centros.
    const auto& U = rec::UGL();
    ASSERT_EQ(insert(matriz::ugl::form(),
                     [&](Form& f) {
                         type(f, U.CODIGO, "0601");
                         type(f, U.CODIGONUM, "6");
                         type(f, U.DESCRIPCION, "UGL VI - CORDOBA");
                     }),
              "");
    const auto& CEN = rec::Centros();
    ASSERT_EQ(insert(matriz::centres::form(),
                     [&](Form& f) {
                         f.record().set(CEN.CODIGOCENTRO, kCentre);
                         type(f, CEN.NOMBREEST, "CENTRO DE DIALISIS DEL SUR");
                         type(f, CEN.UGL, "0601");
                         // What the PAMI exchange file declares of the centre.
                         type(f, CEN.CUIT, "30-71234567-8");
                         type(f, CEN.FECHAHABILITACION, "01/06/2015");
                         type(f, CEN.DOMICILIO, "AV. COLON");
                         type(f, CEN.NUMEROCALLE, "1500");
                         type(f, CEN.MAIL, "facturacion@centrodelsur.com.ar");
                         type(f, CEN.NOMBREPAMI, "CDS");
                         type(f, CEN.MATRICULADIRECTOR, "MN 45123");
                         type(f, CEN.CLAVEINSTALACION, "CDS-2015-01");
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
    ASSERT_EQ(admit({coverage, "101", "ALVAREZ, ANA", "12", "02/01/2024", "ALTA-101"}), "");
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
    std::vector<std::string> notices;
    const ms::SheetProcedures kept = ms::sheetProcedures();
    for (auto [notice, text] : {std::pair{&ms::SheetProcedures::ELIMINANDO, "ELIMINANDO"},
                                std::pair{&ms::SheetProcedures::GENERANDO, "GENERANDO"},
                                std::pair{&ms::SheetProcedures::FINALIZANDO, "FINALIZANDO"}})
        ms::sheetProcedures().*notice = [&notices, text] { notices.push_back(text); };
    ms::GenerationRequest days;
    days.desde = kPeriod;
    days.hasta = rt::date(2024, 3, 31);
    ASSERT_EQ(ms::checkRange(days).text, nullptr);
    EXPECT_EQ(ms::GENERARPLANILLA(days), 13) << "Mondays, Wednesdays and Fridays of March 2024";
    ms::sheetProcedures() = kept;
    EXPECT_EQ(notices, (std::vector<std::string>{"ELIMINANDO", "GENERANDO", "FINALIZANDO"}));

    // Facturación / Facturación: the original run of the month.
    BillingWindow window(*this, kToday);
    EXPECT_TRUE(window.logic().postingShown()) << "the administrator of a new folder holds the posting door";
    window.run(fi::BGenera, coverage, kPeriod, "A - Presentación Original");
    const auto& F = rec::FactCab();
    auto invoices = headers();
    ASSERT_EQ(invoices.size(), 1u) << messages();
    // 12 sessions of module A at 1500.50.
    EXPECT_EQ(invoices[0].total, "18006.00");
    EXPECT_EQ(linesOf(invoices[0].code), (std::vector<std::string>{"ALVAREZ, ANA|270101|12|18006.00"}));
    const long original = invoices[0].code;

    // "Cambiar / Datar": the voucher number and date in the header form.
    window.highlight(original);
    ASSERT_EQ(change(fi::headerForm(), F, F.KeyCodigoRelation, {{F.CODIGO, original}},
                     [&](Form& f) {
                         f.record().set(F.FECHA, kToday);
                         f.record().set(F.TIPOCOMPROBANTE, 2);
                         type(f, F.NROCOMPROBANTE, "301");
                     }),
              "");
    EXPECT_EQ(headers()[0].voucher, "000000000301");

    // "Reportes de Facturación": a type-3 coverage prints its invoice, which lists the line.
    window.logic().refresh();
    window.highlight(original);
    window.logic().press(fi::BReportes);
    ASSERT_EQ(window.handedOn, std::vector<std::string>{"WINCHOICEREPORT"}) << messages();
    EXPECT_EQ(printed("WINCHOICEREPORT", {original, kPeriod, int(coverage), 1}),
              (std::vector<std::string>{"IMPRIMEFACTURA"}));
    EXPECT_NE(report.find("ALVAREZ, ANA"), std::string::npos) << report;
    EXPECT_NE(report.find("18,006.00"), std::string::npos) << report;

    // A patient admitted late in the month: added with his billing data, ticked in the
    // complement marking and billed in complement 1 alone (8 sessions at 1500.50).
    ASSERT_EQ(admit({coverage, "102", "BENITEZ, BRUNO", "8", "15/03/2024", "ALTA-102"}), "");
    ASSERT_EQ(forPatient(coverage, 102, mp::billingDataRequest, mp::billingDataForm(), rec::PacModul(),
                         [&](Form& f) {
                             type(f, PAC3.MODULO, "A");
                             type(f, PAC3.TIPOMODULO, "1");
                             type(f, PAC3.FECHAPRIMERADIALISIS, "15/03/2024");
                         }),
              "");
    window.windows.complementFor = "BENITEZ, BRUNO";
    window.run(fi::BComplemento, coverage, kPeriod, "B - Complemento 1");
    invoices = headers();
    ASSERT_EQ(invoices.size(), 2u) << messages();
    const long complement = invoices[1].code;
    EXPECT_EQ(invoices[1].presentation, 2);
    EXPECT_EQ(invoices[1].total, "12004.00");
    EXPECT_EQ(linesOf(complement), (std::vector<std::string>{"BENITEZ, BRUNO|270101|8|12004.00"}));
    ASSERT_EQ(change(fi::headerForm(), F, F.KeyCodigoRelation, {{F.CODIGO, complement}},
                     [&](Form& f) {
                         f.record().set(F.FECHA, kToday);
                         f.record().set(F.TIPOCOMPROBANTE, 2);
                         type(f, F.NROCOMPROBANTE, "302");
                     }),
              "");

    // "Exportar": the question answered, the disk window's "Generar archivo de Exportación".
    window.handedOn.clear();
    window.highlight(original);
    station.messages().answer(rt::ButtonYes);
    window.logic().press(fi::BExportar);
    ASSERT_EQ(window.handedOn, std::vector<std::string>{"WINEXPORTAR"}) << messages();
    struct : factura::exports::ExportNotices {
        std::vector<std::string> shown;
        void notice(const std::string& text) override { shown.push_back(text); }
        void finished() override { shown.push_back("PROCESO FINALIZADO"); }
    } exportNotices;
    window.highlight(original);
    ASSERT_TRUE(factura::exports::generateDiskExport(factura::exports::argsFromHighlightedHeader(), exportNotices))
        << messages();
    EXPECT_TRUE(
        std::filesystem::exists(factura::exports::diskArchivePath(factura::exports::argsFromHighlightedHeader())));

    // "  Contabilizar" before any accounting folder is named: the window asks for one.
    struct : factura::accounting::PostingWindows {
        std::vector<std::string> shown;
        void WINCONCEPTOFACTURA(const std::string& proposed) override {
            shown.push_back(proposed);
            factura::accounting::CONCEPTOFACTURA = proposed.substr(0, 30);
        }
        void WINFACTURACONTABILIZADA() override { shown.push_back("FACTURA CONTABILIZADA"); }
        void WININFCONTA(const std::string& text) override { shown.push_back(text); }
    } posting;
    window.logic().setPostingWindows(posting);
    window.logic().refresh();
    window.highlight(original);
    window.logic().press(fi::BContabilizar);
    EXPECT_EQ(lastMessage(), factura::accounting::kNoAccountingFolder);

    // "6.6 Parámetros": the accounting folder, an empty one; the open billing window posts
    // with it from then on, and offers this system's least accounting system there.
    ASSERT_EQ(insert(factura::admin::parameterForm(),
                     [&](Form& f) { type(f, rec::Parametros().PATHCONTABLE, accounting.path().string()); }),
              "");
    window.highlight(original);
    station.messages().answer(rt::ButtonYes);
    window.logic().press(fi::BContabilizar);
    EXPECT_EQ(lastMessage().rfind("Sistema contable mínimo creado en:|" + accounting.path().string(), 0), 0u)
        << messages();
    EXPECT_EQ(postedMark(original), 0);

    // "Generales / 7. Sistema Contable": a third party (numbered 1), the voucher type and the
    // two accounts, each list with its file open as the menu opens it.
    namespace mi = matriz::insurers;
    ASSERT_EQ(mi::nameAccountingFiles(mi::AllNames, kToday), mi::Naming::Done);
    mi::AccountingFiles lists;
    for (mi::AccountingName n : {mi::TercerosName, mi::CompteName, mi::PlanCtaName}) ASSERT_TRUE(lists.take(n));
    const auto& TER = rec::Terceros();
    ASSERT_EQ(insert(mi::updateTerceros(),
                     [&](Form& f) {
                         type(f, TER.DESCRIP, "OBRA SOCIAL DEL SUR");
                         type(f, TER.CNT_SIGLA, "VE");
                     }),
              "");
    const auto& COM = rec::Comprobantes();
    ASSERT_EQ(insert(mi::updateComprobantes(),
                     [&](Form& f) {
                         type(f, COM.CODIGO, "FCA");
                         type(f, COM.DESCRIP, "FACTURA A");
                     }),
              "");
    const auto& PLA = rec::PlanCta();
    for (auto [account, name] :
         {std::pair{"4.1.10.10.001", "VENTAS DE PRESTACIONES"}, std::pair{"1.1.20.10.005", "DEUDORES POR VENTAS"}})
        ASSERT_EQ(insert(mi::updatePlanCta(),
                         [&](Form& f) {
                             type(f, PLA.CUENTA, account);
                             type(f, PLA.DESCRIPCION, name);
                         }),
                  "");

    // The coverage's "Parámetros Contables Deudores" at the centre (the list opens the form
    // for the coverage and centre), and its own block, which the postings by parts read.
    const auto& M = rec::MutCtble();
    ASSERT_EQ(insert(matriz::insurers::upMutParCtbles(),
                     [&](Form& f) {
                         f.record().set(M.CODIGO, coverage);
                         f.record().set(M.CENTRO, kCentre);
                         f.record().set(M.NOMBRE, "OBRA SOCIAL DEL SUR");
                         type(f, M.TERCERO, "1");
                         type(f, M.COMPROBANTE, "FCA");
                         f.radioClicked(f.index(M.AFECTACION), 0);  // "Neto Gravado"
                         type(f, M.CTAGRAVADO, "4.1.10.10.001");
                         type(f, M.CTATOTAL, "1.1.20.10.005");
                     }),
              "");

    // "  Contabilizar" the original whole: one sale of its total, the invoice marked posted.
    window.highlight(original);
    station.messages().answer(rt::ButtonAbort);  // "FACTURA COMPLETA"
    station.messages().answer(rt::ButtonYes);
    window.logic().press(fi::BContabilizar);
    EXPECT_EQ(posting.shown.back(), "FACTURA CONTABILIZADA") << messages();
    EXPECT_EQ(sales(), (std::vector<std::string>{"1|18006.00"}));
    EXPECT_EQ(postedMark(original), 1);

    // "Anular/Borrar" on the complement: annulled, its lines gone, its number kept.
    window.logic().refresh();
    window.highlight(complement);
    station.messages().answer(rt::ButtonAbort);  // "ANULAR"
    station.messages().answer(rt::ButtonYes);
    window.logic().press(fi::BAnular);
    invoices = headers();
    ASSERT_EQ(invoices.size(), 2u) << messages();
    EXPECT_EQ(invoices[1].state, 2) << messages();
    EXPECT_EQ(invoices[1].voucher, "000000000302");
    EXPECT_EQ(linesOf(complement), std::vector<std::string>{});
    EXPECT_EQ(invoices[0].state, 1);

    // The second coverage bills a capita (type 1): 5000.00 a patient whose laboratory
    // report of the month is in order.
    long capita = 0;
    ASSERT_EQ(insert(matriz::insurers::updateMutuales(),
                     [&](Form& f) {
                         capita = f.record().getLong(MUT.CODIGO);
                         type(f, MUT.NOMBRE, "MUTUAL DEL NORTE");
                         type(f, MUT.TIPOFACTURACION, "1");
                         type(f, MUT.IMPORTECAPITA, "5000.00");
                     }),
              "");
    ASSERT_EQ(capita, 2);
    ASSERT_EQ(admit({capita, "201", "CASTRO, CARLA", "13", "05/02/2024", "ALTA-201"}), "");
    // Without the report the run stops, names what is missing and leaves no invoice.
    {
        BillingWindow refused(*this, kToday);
        refused.run(fi::BGenera, capita, kPeriod, "A - Presentación Original");
        EXPECT_EQ(lastMessage(), "No posee laboratorio del Paciente: CASTRO, CARLA|Nro.Afiliado: 201");
        EXPECT_EQ(headers().size(), 2u);
    }
    // The patient list's "Laboratorio": the month's report, every result within its range.
    const auto& LAB = rec::PacLab();
    ASSERT_EQ(forPatient(capita, 201, mp::labReportRequest, mp::labReportForm(), LAB,
                         [&](Form& f) {
                             type(f, LAB.FECHA, "08/03/2024");
                             for (auto [field, value] :
                                  {std::pair{LAB.CREATININA, "8.50"}, std::pair{LAB.UREA, "150"},
                                   std::pair{LAB.UREAPOSTDIALISIS, "50"}, std::pair{LAB.BICARBONATO, "22"},
                                   std::pair{LAB.HEMATOCRITO, "32"}, std::pair{LAB.KALEMIA, "5"},
                                   std::pair{LAB.SODIO, "138"}, std::pair{LAB.COLESTEROL, "180"},
                                   std::pair{LAB.UNIDADESEPO, "4"}, std::pair{LAB.ALBUMINA, "3.80"}})
                                 type(f, field, value);
                         }),
              "");
    BillingWindow second(*this, kToday);
    second.run(fi::BGenera, capita, kPeriod, "A - Presentación Original");
    invoices = headers();
    ASSERT_EQ(invoices.size(), 3u) << messages();
    EXPECT_EQ(invoices[2].total, "5000.00");
    EXPECT_EQ(linesOf(invoices[2].code), (std::vector<std::string>{"CASTRO, CARLA|Módulo|13|5000.00"}));
    EXPECT_EQ(messages().find("SE ADVIERTE"), std::string::npos) << "every result within its range";
    // Numbered before the next run: the centre's unnumbered invoices share one blank number.
    ASSERT_EQ(change(fi::headerForm(), F, F.KeyCodigoRelation, {{F.CODIGO, invoices[2].code}},
                     [&](Form& f) {
                         f.record().set(F.FECHA, kToday);
                         f.record().set(F.TIPOCOMPROBANTE, 2);
                         type(f, F.NROCOMPROBANTE, "303");
                     }),
              "");

    // Posted by parts: the coverage's own accounting block on its form's accounting tab,
    // then "POR PARTES" and, in WINRESTO, separate sales: its module line is one sale.
    ASSERT_EQ(change(matriz::insurers::updateMutuales(), MUT, MUT.KeyCodigoMutual, {{MUT.CODIGO, capita}},
                     [&](Form& f) {
                         type(f, MUT.TERCERO, "1");
                         type(f, MUT.TIPOCOMPROBANTE, "FCA");
                         f.radioClicked(f.index(MUT.AFECTACION), 0);  // "Neto Grabado"
                         type(f, MUT.CUENTANETOGRAVADO, "4.1.10.10.001");
                         type(f, MUT.CUENTATOTAL, "1.1.20.10.005");
                     }),
              "");
    std::vector<factura::accounting::Family> partWindows;
    second.logic().setPostingWindows(posting);
    second.logic().setPartWindow([&](factura::accounting::Family family, long code, short of) {
        partWindows.push_back(family);
        // The window's "Aceptar" with "Contabilizar Diálisis y Traslados en Facturas Separadas."
        EXPECT_TRUE(factura::accounting::acceptChoice(family, code, of, 1, 2024, posting));
    });
    second.logic().refresh();
    second.highlight(invoices[2].code);
    station.messages().answer(rt::ButtonRetry);  // "POR PARTES"
    second.logic().press(fi::BContabilizar);
    EXPECT_EQ(partWindows, std::vector<factura::accounting::Family>{factura::accounting::Family::Resto});
    EXPECT_EQ(lastMessage(), factura::accounting::kPartsDone) << messages();
    EXPECT_EQ(posting.shown.back(), "Módulos");
    EXPECT_EQ(sales(), (std::vector<std::string>{"1|18006.00", "1|5000.00"}));
    EXPECT_EQ(postedMark(invoices[2].code), 1);

    // PAMI (type 7) under the chamber's code 27: its module amount, a patient with his
    // transport kind and distance, his authorisation order for a common module and the
    // month's quality-incentive report.
    ASSERT_EQ(insert(matriz::insurers::updateMutuales(),
                     [&](Form& f) {
                         type(f, MUT.CODIGO, "27");
                         type(f, MUT.NOMBRE, "PAMI - INSSJP");
                         type(f, MUT.TIPOFACTURACION, "7");
                         type(f, MUT.IMPORTECAPITA, "30000.00");
                     }),
              "");
    ASSERT_EQ(admit({27, "15012345678901", "DIAZ, DIEGO", "12", "02/03/2020", "ALTA-301"},
                    [&](Form& f) {
                        // What the exchange file declares of him.
                        type(f, PAC.TIPODOC, "1");
                        type(f, PAC.NRODOC, "5123456");
                        f.radioClicked(f.index(PAC.SEXO), 0);
                        type(f, PAC.FECHANACIMIENTO, "10/05/1950");
                        type(f, PAC.NACIONALIDAD, "1");
                        type(f, PAC.ESTADOCIVIL, "2");
                        type(f, PAC.DOMICILIO, "SAN MARTIN-1234");
                    }),
              "");
    ASSERT_EQ(forPatient(27, kPamiAffiliate, mp::billingDataRequest, mp::billingDataForm(), rec::PacModul(),
                         [&](Form& f) {
                             // PAMI's page comes last and names bytes of the other pages.
                             ASSERT_TRUE(f.dropAccepted(lastIndex(f, PAC3.TIPOALTA), "Movil Simple"));
                             ASSERT_TRUE(sh::browse::storeText(f.record(), PAC3.KMSCENTRO, "@n7.2", "10"));
                             f.fieldAccepted(lastIndex(f, PAC3.KMSCENTRO));
                         }),
              "");
    const auto& PRA = rec::PractIndicadasOP();
    {
        const mp::PatientInHand hand(patientRecord(27, kPamiAffiliate));
        ASSERT_EQ(insert(mp::orderForm(),
                         [&](Form& f) {
                             type(f, PRA.NROOP, "5001");
                             type(f, PRA.FECHAOP, "01/03/2024");
                             f.checkClicked(f.index(PRA.MODULOCOMUN), true);
                         }),
                  "");
    }
    const auto& PAM5 = rec::ProvLab();
    ASSERT_EQ(insert(mp::incentiveForm(),
                     [&](Form& f) {
                         type(f, PAM5.CODIGOMUTUAL, "27");
                         type(f, PAM5.NROAFILIADO, "15012345678901");
                         type(f, PAM5.PERIODO, "01/03/2024");
                         type(f, PAM5.HEMOGLOBINA, "11");
                         type(f, PAM5.FOSFATEMIA, "4.5");
                         type(f, PAM5.ALBUMINA, "3.9");
                         type(f, PAM5.KTV, "1.3");
                         for (rt::Fld sign : {PAM5.HIV, PAM5.HBSAG, PAM5.HCV})
                             ASSERT_TRUE(f.dropAccepted(f.index(sign), "Negativo (-)"));
                     }),
              "");
    // The chamber's network the exchange file declares, entered once for the installation
    // in "Generales / 6. Utilidades / 6.15 Red de Diálisis PAMI".
    namespace pf = factura::pami_file;
    const auto& RED = pf::networkRecord();
    pf::networkIntoRecord(pf::installedNetwork(), station.file(RED).rec());
    ASSERT_EQ(edit(pf::networkForm(),
                   [&](Form& f) {
                       type(f, RED.CUIT, "30-71234567-9");
                       type(f, RED.SIGLA, "RDC");
                       type(f, RED.NOMBRE, "Red de Diálisis del Centro");
                       type(f, RED.DOMICILIO, "Colón 1200");
                       type(f, RED.TELEFONO, "0351-4567890");
                   }),
              "");
    EXPECT_EQ(pf::installedNetwork().nombre, "RED DE DIÁLISIS DEL CENTRO");
    BillingWindow pami(*this, kToday);
    pami.run(fi::BGenera, 27, kPeriod, "A - Presentación Original");
    invoices = headers();
    ASSERT_EQ(invoices.size(), 4u) << messages();
    // One common-module order: the module amount for the 12 declared sessions, and the
    // transport declared without amount with its 10 km.
    EXPECT_EQ(invoices[3].total, "30000.00") << messages();
    EXPECT_EQ(linesOf(invoices[3].code),
              (std::vector<std::string>{"DIAZ, DIEGO|Módulo/Tra|12|30000.00", "DIAZ, DIEGO|10|12|0.00"}));
    // Its exchange file, made right after the run and kept in EMULAR, declares the network
    // in the file's own encoding.
    const std::string emulated = testing_support::readFile(station.folder() / "EMULAR" / "EMULA12_27_2024_03.TXT");
    EXPECT_NE(emulated.find("\r\n30-71234567-9;;;0;RDC;RED DE DI\xC1"
                            "LISIS DEL CENTRO;0;Col\xF3n 1200;7;;;;035-14567890\r\n"),
              std::string::npos)
        << emulated;
}

}  // namespace
