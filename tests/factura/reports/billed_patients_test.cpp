// The billed-patients report: the lines of this centre in the range of months, of one
// coverage or all, without annulled invoices or lines of no amount; its pages as the
// golden listing and its text file to the byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "factura/reports/billed_patients.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "report_support.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"

namespace reports_test {
namespace {

namespace fs = std::filesystem;
using namespace factura::reports;

const long kMar = rt::date(2024, 3, 1), kApr = rt::date(2024, 4, 1), kMay = rt::date(2024, 5, 1);

class BilledPatientsTest : public ReportFolder {
protected:
    void SetUp() override {
        GLO::Cuenta = 7;
        GLO::PathArchivos = station.folder().string();
        centre(7, "CENTRO DEL OESTE");
        coverage(40, "OBRA SOCIAL DEL NORTE");
        coverage(41, "MUTUAL DEL SUR");
        add(701, 7, 40, 1001, "LOPEZ ANA", kMar, 1, 0, "", 1234.5, "20111222");
        add(701, 7, 40, 1002, "ABRIL JOSE", kApr, 2, 3, "702715", 300, "DNI 30111222");
        add(701, 7, 40, 1003, "SIN IMPORTE", kMar, 1, 0, "", 0, "");
        add(702, 7, 41, 1004, "SUR SARA", kMar, 90, 6, "", 50.25, "");
        add(703, 7, 40, 1005, "FACTURA ANULADA", kMar, 1, 0, "", 999, "");
        add(801, 8, 40, 1006, "OTRO CENTRO", kMar, 1, 0, "", 77, "");
        add(704, 7, 40, 1007, "FUERA DE RANGO", kMay, 1, 0, "", 88, "");
        for (long code : {701, 702, 703, 801, 704}) headerFor(code, code == 801 ? 8 : 7, code == 702 ? 41 : 40);
        const auto& H = rec::FactCab();
        auto& h = file(H);
        h.rec().clear();
        h.rec().set(H.CODIGO, 703);
        ASSERT_EQ(h.get(H.KeyCodigoRelation), 0);
        h.rec().set(H.ESTADO, 2);
        ASSERT_EQ(h.put(), 0);
    }
    // The annulled invoice keeps its lines only to show that the report passes over them; a
    // folder the system leaves holds none.
    void TearDown() override {
        dropLines(703);
        ReportFolder::TearDown();
    }
    void add(long code, long centre, long cov, long long affiliate, const std::string& name, long period, long presentation,
             long kind, const std::string& clave, double amount, const std::string& doc) {
        LineSpec l;
        l.code = code;
        l.centre = centre;
        l.coverage = cov;
        l.affiliate = affiliate;
        l.name = name;
        l.presentation = presentation;
        l.kind = kind;
        l.clave = clave;
        l.amount = amount;
        l.sessions = 12;
        addLine(l);
        const auto& F = rec::FacCue();
        auto& f = file(F);
        f.rec().set(F.PERIODO, period);
        f.rec().set(F.NRODOC, doc);
        ASSERT_EQ(f.put(), 0);
    }
    static std::vector<std::string> names(const std::vector<rt::Record>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) out.emplace_back(rt::clip(l.getString(rec::FacCue().NOMBRE)));
        return out;
    }
};

TEST_F(BilledPatientsTest, LabelsFollowThePresentationAndThePracticeOrKind) {
    EXPECT_EQ(presentationLabel(1), "PRES.ORIGINAL");
    EXPECT_EQ(presentationLabel(2), "1er.COMPLEMENTO");
    EXPECT_EQ(presentationLabel(21), "20mo.COMPLEMENTO");
    for (int blank : {0, 22, 90, 91}) EXPECT_EQ(presentationLabel(blank), "") << blank;
    const auto& F = rec::FacCue();
    rt::Record r(F.decl());
    const struct {
        const char* clave;
        int kind;
        const char* label;
    } cases[] = {{"702710", 1, "ES TRANSPORTE"},  {"702719", 1, "ES TRANSPORTE"}, {"702709", 1, "Pac.Obligatorio"},
                 {"702720", 4, "Pte.Urbano"},     {"KM", 6, "Módulo en Zona Desf."}, {"", 0, "Módulo"},
                 {"", 7, ""}};
    for (const auto& c : cases) {
        r.clear();
        r.set(F.CLAVE, c.clave);
        r.set(F.FACTURA, c.kind);
        EXPECT_EQ(itemLabel(r), c.label) << c.clave << " " << c.kind;
    }
}

TEST_F(BilledPatientsTest, OneCoverageListsItsLinesOfThisCentreInTheRange) {
    EXPECT_EQ(names(billedLines({40, kMar, kApr}, 7)), (std::vector<std::string>{"LOPEZ ANA", "ABRIL JOSE"}));
    EXPECT_EQ(names(billedLines({40, kMar, kMar}, 7)), (std::vector<std::string>{"LOPEZ ANA"}));
    EXPECT_EQ(names(billedLines({0, kMar, kMar}, 7)), (std::vector<std::string>{"LOPEZ ANA", "SUR SARA"}));

    BilledPatients report({40, kMar, kApr});
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("billed_patients.txt", rt::report::textDump(pages));
    const std::string pdf = pdfText(pages, station.folder() / "facturados.pdf");
    for (const char* expected : {"CENTRO DEL OESTE", "1,234.50", "ES TRANSPORTE", "1,534.50"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;

    EXPECT_EQ(pacFactsLines(report.centreName(), {40, kMar, kApr}, report.coverageText(), report.lines()),
              (std::vector<std::string>{
                  "CENTRO DEL OESTE", "", "REPORTE PACIENTES FACTURADOS PERIODO: 03/2024", "COBERTURA: OBRA SOCIAL DEL NORTE",
                  "", "PERIODO;PRESENTACION;NRO.AFILIADO ;NOMBRE;NRO.DOC.;SESIONES;ITEM FACTURADO;IMPORTE FACTURADO",
                  "03/2024;PRES.ORIGINAL       ;1001;LOPEZ ANA;20111222            ;12;Módulo              ;     1234,50",
                  "04/2024;1er.COMPLEMENTO     ;1002;ABRIL JOSE;DNI 30111222        ;12;ES TRANSPORTE       ;      300,00"}));
}

TEST_F(BilledPatientsTest, AllCoveragesNameEachLinesCoverage) {
    BilledPatients report({0, kMar, kMar});
    report.setCentre(7);
    ASSERT_FALSE(previewed(report, station.messages()).empty());
    const auto lines = pacFactsLines(report.centreName(), {0, kMar, kMar}, report.coverageText(), report.lines());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], "COBERTURA:  TODAS");
    EXPECT_EQ(lines[5], "PERIODO;PRESENTACION;NRO.AFILIADO ;NOMBRE;COBERTURA;NRO.DOC.;SESIONES;ITEM FACTURADO;IMPORTE FACTURADO");
    EXPECT_EQ(lines[7], "03/2024;                    ;1004;SUR SARA;MUTUAL DEL SUR;                    ;12;Módulo en Zona "
                        "Desf.;       50,25");
}

TEST_F(BilledPatientsTest, TheTextFileIsWindowsTextWithoutTrailingBlanks) {
    const fs::path file = station.folder() / "PacFacts.txt";
    ASSERT_TRUE(writeTextFile(file, {"CENTRO ÑANDÚ   ", "", std::string(1200, 'x')}));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), std::string("CENTRO \xD1" "AND\xDA\r\n\r\n") + std::string(1000, 'x') + "\r\n");
    EXPECT_FALSE(fs::exists(station.folder() / "PacFacts.txt.partial"));
}

TEST_F(BilledPatientsTest, ThePromptRefusesMissingOrCrossedPeriods) {
    const struct {
        long from, to;
        RangeField field;
        const char* message;
    } cases[] = {
        {0, kMar, RangeField::From, "Especifique Desde que periodo que desea procesar la información..."},
        {kMar, 0, RangeField::To, "Especifique Hasta que periodo que desea procesar la información..."},
        {kApr, rt::date(2024, 3, 31), RangeField::To, "El Periodo Hasta NO puede ser inferior que el periodo Desde"},
        {rt::date(2024, 3, 17), rt::date(2024, 3, 2), RangeField::None, nullptr},
    };
    for (const auto& c : cases) {
        BilledRange r{40, c.from, c.to};
        EXPECT_EQ(checkRange(r), c.field) << c.from << " " << c.to;
        if (c.message) EXPECT_EQ(station.messages().last().text, c.message);
        else EXPECT_EQ(r.from, kMar);
    }
}

TEST_F(BilledPatientsTest, AnAmountTooLargeForTheFileStopsTheReport) {
    add(705, 7, 40, 1008, "MONTO ENORME", kMar, 1, 0, "", 1e9, "");
    headerFor(705, 7, 40);
    EXPECT_THROW(billedLines({40, kMar, kMar}, 7), ReportStopped);
    EXPECT_EQ(station.messages().last().text.rfind("Importe fuera de rango en la línea de MONTO ENORME", 0), 0u);
}

}  // namespace
}  // namespace reports_test
