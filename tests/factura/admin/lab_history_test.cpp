// The laboratory protocol of one patient and period: its pages as the golden listing and
// its PDF's text; a period without a row, or a patient of another centre, prints nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "factura/admin/lab_history.h"
#include "factura/support/billing_folder.h"
#include "factura/support/report_pages.h"
#include "records/centros.h"
#include "records/globals.h"
#include "records/lab_mov_centros.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/profesionales.h"
#include "runtime/messages/buttons.h"
#include "runtime/report/render.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"
#include "shared/browse/browse_logic.h"
#include "shared/reports/display_strings.h"

#include <QProcess>

namespace {

using namespace factura::admin;

class LabHistory : public testing_support::BillingFolder {
protected:
    const rec::LabMovCentrosFile& L = rec::LabMovCentros();
    void SetUp() override {
        GLO::Cuenta = 12;
        for (const rt::FileDef* d : std::initializer_list<const rt::FileDef*>{
                 &L, &rec::Pacientes(), &rec::Centros(), &rec::Mutuales(), &rec::Profesionales()})
            open.take(file(*d));
        const auto& C = rec::Centros();
        file(C).rec().clear();
        file(C).rec().set(C.CODIGOCENTRO, 12);
        file(C).rec().set(C.NOMBREEST, "CENTRO DE DIÁLISIS DEL SUR");
        file(C).rec().set(C.CUIT, "30712345679");
        file(C).rec().set(C.DOMICILIO, "Belgrano 450");
        file(C).rec().set(C.PISO, "PB");
        file(C).rec().set(C.DEPTO, "2");
        ASSERT_EQ(file(C).add(), 0);
        const auto& M = rec::Mutuales();
        file(M).rec().clear();
        file(M).rec().set(M.CODIGO, 27);
        file(M).rec().set(M.NOMBRE, "PAMI");
        ASSERT_EQ(file(M).add(), 0);
        const auto& P = rec::Pacientes();
        file(P).rec().clear();
        file(P).rec().set(P.CODIGOMUTUAL, 27);
        file(P).rec().set(P.NROAFILIADO, rt::Decimal(150123456701LL));
        file(P).rec().set(P.CODIGOCENTRO, 12);
        file(P).rec().set(P.NOMBRE, "ZAPATA, ROSA");
        file(P).rec().set(P.SEXO, 2);
        file(P).rec().set(P.FECHANACIMIENTO, rt::date(1953, 5, 2));
        ASSERT_EQ(file(P).add(), 0);
        const auto& R = rec::Profesionales();
        file(R).rec().clear();
        file(R).rec().set(R.CODINTERNO, 7);
        file(R).rec().set(R.NOMBRE, "DRA. LUNA");
        file(R).rec().set(R.TIPOMAT, 1);
        file(R).rec().set(R.MATRICULA, "MP 4411");
        file(R).rec().set(R.TIPODOC, "DNI");
        file(R).rec().set(R.NRODOC, "20111222");
        ASSERT_EQ(file(R).add(), 0);
        row(rt::date(2024, 10, 1), 4.5);
        row(rt::date(2024, 11, 1), 5.25);
        row(rt::date(2024, 11, 1), 9.99);  // a second row of the period: not printed
    }
    void TearDown() override {
        GLO::Cuenta = 0;
        BillingFolder::TearDown();
    }
    void row(long period, double creatinine) {
        auto& f = file(L);
        f.rec().clear();
        f.rec().set(L.PERIODO, period);
        f.rec().set(L.CODIGOMUTUAL, 27);
        f.rec().set(L.NROAFILIADO, rt::Decimal(150123456701LL));
        f.rec().set(L.CODIGOCENTRO, 12);
        f.rec().set(L.FECHAINF, period + 10);
        f.rec().set(L.CODPRESTADOR, 7);
        f.rec().set(L.NROPROTOCOLO, 3301);
        f.rec().set(L.PESO, 72);
        f.rec().set(L.TALLA, 164);
        f.rec().set(L.CREATININA, rt::Decimal::fromDouble(creatinine, 2));
        f.rec().set(L.HEMATOCRITO, rt::Decimal::fromDouble(33.1, 2));
        ASSERT_EQ(f.add(), 0);
    }
    rt::report::Document printed(long period, short centre = 12) {
        GLO::Cuenta = centre;
        LabReport report(27, rt::Decimal(150123456701LL), "", period, rt::date(2024, 12, 3));
        auto pages = testing_support::previewedPages(report, report.layout(), station.messages(),
                                                     "Desea una vista previa del reporte ?");
        GLO::Cuenta = 12;
        return pages;
    }
};

TEST_F(LabHistory, ThePeriodsFirstRowPrintsWithTheCentreAndTheResponsible) {
    const auto pages = printed(rt::date(2024, 11, 1));
    testing_support::expectGolden("lab_protocol.txt", rt::report::textDump(pages));
    const std::string text = testing_support::pdfText(pages, station.folder() / "protocolo.pdf");
    for (const char* shown : {"Protocolo de Laboratorio", "ZAPATA, ROSA", "5.25", "71 Años", "Belgrano 450 Depto:2",
                              "MP 4411", "DRA. LUNA", "30-71234567-9"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

TEST_F(LabHistory, NoRowForThePeriodOrAnotherCentrePrintsNothing) {
    EXPECT_EQ(rt::report::textDump(printed(rt::date(2024, 9, 1))), rt::report::textDump(rt::report::Document{}));
    EXPECT_EQ(rt::report::textDump(printed(rt::date(2024, 11, 1), 14)), rt::report::textDump(rt::report::Document{}));
}

TEST_F(LabHistory, TheBrowseListsEveryKeptRowInFileOrder) {
    GlobalRequest = 0;
    sh::browse::BrowseLogic list(labHistoryList());
    list.setPageSize(10);
    list.open();
    list.windowOpened();
    ASSERT_EQ(list.rows().size(), 3u);
    EXPECT_EQ(list.rows()[0].cells.at(0), "10/2024");
    EXPECT_EQ(list.rows()[1].cells.at(5), "ZAPATA, ROSA");
}

}  // namespace
