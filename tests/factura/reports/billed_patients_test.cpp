// The billed-patients report: the lines of this centre in the range of months, of one
// coverage or all, without annulled invoices or lines of no amount; its pages as the
// golden listing and its text file to the byte.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "support/temp_folder.h"

namespace reports_test {
namespace {

namespace fs = std::filesystem;
using namespace factura::reports;

// Periods are held as the first day of a month. The ranges below mostly run from kMar to kApr, so
// a line dated kMay falls outside them while March and April lines fall inside.
const long kMar = rt::date(2024, 3, 1), kApr = rt::date(2024, 4, 1), kMay = rt::date(2024, 5, 1);

// Builds centre 7 with two coverages and seven lines. Only LOPEZ ANA and ABRIL JOSE of coverage
// 40, and SUR SARA of coverage 41, pass every rule. Each of the other four fails exactly one: a
// zero amount, the annulled invoice, centre 8 or a May period.
class BilledPatientsTest : public ReportFolder {
protected:
    void SetUp() override {
        // GLO::Cuenta is set to 7, the same number as the centre every test passes to setCentre
        // and billedLines. The files' path points at this station's temporary folder, so every
        // record below is written there.
        GLO::Cuenta = 7;
        GLO::PathArchivos = station.folder().string();
        centre(7, "CENTRO DEL OESTE");
        coverage(40, "OBRA SOCIAL DEL NORTE");
        coverage(41, "MUTUAL DEL SUR");
        // Presentation 1 with a blank clave and kind 0, so this line lists as PRES.ORIGINAL and
        // Módulo, with amount 1234.5 and document 20111222.
        add(701, 7, 40, 1001, "LOPEZ ANA", kMar, 1, 0, "", 1234.5, "20111222");
        // Presentation 2 prints as 1er.COMPLEMENTO, and clave 702715 gives ES TRANSPORTE, as the
        // CSV row for ABRIL JOSE expects.
        add(701, 7, 40, 1002, "ABRIL JOSE", kApr, 2, 3, "702715", 300, "DNI 30111222");
        // This line has the same coverage, centre and month as LOPEZ ANA, but an amount of 0, so
        // it is left out.
        add(701, 7, 40, 1003, "SIN IMPORTE", kMar, 1, 0, "", 0, "");
        // Presentation 90 gives a blank label and kind 6 gives Módulo en Zona Desf. Coverage 41
        // keeps this line out of coverage 40's listing but in the all-coverages one.
        add(702, 7, 41, 1004, "SUR SARA", kMar, 90, 6, "", 50.25, "");
        // Invoice 703 is set to state 2 below, so this line must not list even though every other
        // field would pass.
        add(703, 7, 40, 1005, "FACTURA ANULADA", kMar, 1, 0, "", 999, "");
        // Only the centre differs here: invoice 801 belongs to centre 8.
        add(801, 8, 40, 1006, "OTRO CENTRO", kMar, 1, 0, "", 77, "");
        // Dated kMay, which is outside every range the tests use.
        add(704, 7, 40, 1007, "FUERA DE RANGO", kMay, 1, 0, "", 88, "");
        // Each invoice code gets a header carrying the centre and coverage of its lines: 801 is
        // centre 8 and 702 is coverage 41.
        for (long code : {701, 702, 703, 801, 704}) headerFor(code, code == 801 ? 8 : 7, code == 702 ? 41 : 40);
        const auto& H = rec::FactCab();
        auto& h = file(H);
        // The record is cleared before the code is set, so the lookup by KeyCodigoRelation finds
        // header 703 by its code alone. The header is then rewritten with ESTADO 2, the state the
        // report passes over.
        h.rec().clear();
        h.rec().set(H.CODIGO, 703);
        ASSERT_EQ(h.get(H.KeyCodigoRelation), 0);
        h.rec().set(H.ESTADO, 2);
        ASSERT_EQ(h.put(), 0);
    }
    // The annulled invoice keeps its lines only to show that the report passes over them; a
    // folder the system leaves holds none.
    void TearDown() override {
        // Invoice 703's lines are removed before the base class tears the folder down.
        dropLines(703);
        ReportFolder::TearDown();
    }
    // Writes one line through addLine, then sets PERIODO and NRODOC on the FacCue record that
    // write left current and puts it again. The period set here is what the range is tested
    // against.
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
        // Every line has 12 sessions, which is why each CSV row shows ;12;.
        l.sessions = 12;
        addLine(l);
        const auto& F = rec::FacCue();
        auto& f = file(F);
        f.rec().set(F.PERIODO, period);
        f.rec().set(F.NRODOC, doc);
        ASSERT_EQ(f.put(), 0);
    }
    // Clips each line's NOMBRE and keeps the order billedLines returned, so a test checks both
    // which lines were chosen and in what order.
    static std::vector<std::string> names(const std::vector<rt::Record>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) out.emplace_back(rt::clip(l.getString(rec::FacCue().NOMBRE)));
        return out;
    }
};

TEST_F(BilledPatientsTest, LabelsFollowThePresentationAndThePracticeOrKind) {
    // Presentation 1 is the original and any n from 2 to 21 is complement n-1, so 2 gives 1er and
    // 21 gives 20mo. The values 0, 22, 90 and 91 fall outside both and give a blank label.
    EXPECT_EQ(presentationLabel(1), "PRES.ORIGINAL");
    EXPECT_EQ(presentationLabel(2), "1er.COMPLEMENTO");
    EXPECT_EQ(presentationLabel(21), "20mo.COMPLEMENTO");
    for (int blank : {0, 22, 90, 91}) EXPECT_EQ(presentationLabel(blank), "") << blank;
    const auto& F = rec::FacCue();
    // One bare FacCue record serves every case. It is cleared each time so that a field set by an
    // earlier case cannot reach the next one.
    rt::Record r(F.decl());
    const struct {
        const char* clave;
        int kind;
        const char* label;
    } cases[] = {{"702710", 1, "ES TRANSPORTE"},  {"702719", 1, "ES TRANSPORTE"}, {"702709", 1, "Pac.Obligatorio"},
                 {"702720", 4, "Pte.Urbano"},     {"KM", 6, "Módulo en Zona Desf."}, {"", 0, "Módulo"},
                 {"", 7, ""}};
    // Claves 702710 and 702719 both give ES TRANSPORTE with kind 1, while 702709 gives
    // Pac.Obligatorio. Kind 4 with 702720 gives Pte.Urbano, kind 6 gives the zone module, a blank
    // clave with kind 0 gives Módulo, and kind 7 gives nothing.
    for (const auto& c : cases) {
        r.clear();
        r.set(F.CLAVE, c.clave);
        r.set(F.FACTURA, c.kind);
        EXPECT_EQ(itemLabel(r), c.label) << c.clave << " " << c.kind;
    }
}

TEST_F(BilledPatientsTest, OneCoverageListsItsLinesOfThisCentreInTheRange) {
    // From March to April, coverage 40 keeps LOPEZ ANA (March) and then ABRIL JOSE (April). SIN
    // IMPORTE, FACTURA ANULADA, OTRO CENTRO and FUERA DE RANGO each fail one rule.
    EXPECT_EQ(names(billedLines({40, kMar, kApr}, 7)), (std::vector<std::string>{"LOPEZ ANA", "ABRIL JOSE"}));
    // Narrowing the range to March alone drops ABRIL JOSE, whose period is April.
    EXPECT_EQ(names(billedLines({40, kMar, kMar}, 7)), (std::vector<std::string>{"LOPEZ ANA"}));
    // Coverage 0 stands for all coverages, so SUR SARA of coverage 41 joins the list.
    EXPECT_EQ(names(billedLines({0, kMar, kMar}, 7)), (std::vector<std::string>{"LOPEZ ANA", "SUR SARA"}));

    // The centre is set before the pages are made; its name heads both the listing and the CSV.
    BilledPatients report({40, kMar, kApr});
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("billed_patients.txt", rt::report::textDump(pages));
    // 1,534.50 is the sum of the two listed lines, 1234.50 + 300.00, printed with a thousands
    // comma, unlike the CSV's decimal comma.
    const std::string pdf = pdfText(pages, station.folder() / "facturados.pdf");
    for (const char* expected : {"CENTRO DEL OESTE", "1,234.50", "ES TRANSPORTE", "1,534.50"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;

    // The CSV has six heading lines followed by one row per listed line. The title shows only the
    // from month, 03/2024, although the range reaches April. Presentation, document and item are
    // padded to 20 characters, and the amount is right-aligned in 12 with a decimal comma, so
    // 1234.5 becomes "     1234,50".
    EXPECT_EQ(pacFactsLines(report.centreName(), {40, kMar, kApr}, report.coverageText(), report.lines()),
              (std::vector<std::string>{
                  "CENTRO DEL OESTE", "", "REPORTE PACIENTES FACTURADOS PERIODO: 03/2024", "COBERTURA: OBRA SOCIAL DEL NORTE",
                  "", "PERIODO;PRESENTACION;NRO.AFILIADO ;NOMBRE;NRO.DOC.;SESIONES;ITEM FACTURADO;IMPORTE FACTURADO",
                  "03/2024;PRES.ORIGINAL       ;1001;LOPEZ ANA;20111222            ;12;Módulo              ;     1234,50",
                  "04/2024;1er.COMPLEMENTO     ;1002;ABRIL JOSE;DNI 30111222        ;12;ES TRANSPORTE       ;      300,00"}));
}

TEST_F(BilledPatientsTest, AllCoveragesNameEachLinesCoverage) {
    // With all coverages, the coverage line reads TODAS and each row gains a COBERTURA column.
    BilledPatients report({0, kMar, kMar});
    report.setCentre(7);
    ASSERT_FALSE(previewed(report, station.messages()).empty());
    const auto lines = pacFactsLines(report.centreName(), {0, kMar, kMar}, report.coverageText(), report.lines());
    // Eight lines: the six headings plus the rows of LOPEZ ANA and SUR SARA.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], "COBERTURA:  TODAS");
    EXPECT_EQ(lines[5], "PERIODO;PRESENTACION;NRO.AFILIADO ;NOMBRE;COBERTURA;NRO.DOC.;SESIONES;ITEM FACTURADO;IMPORTE FACTURADO");
    // In SUR SARA's row, presentation 90 and the empty document both come out as 20 blanks.
    EXPECT_EQ(lines[7], "03/2024;                    ;1004;SUR SARA;MUTUAL DEL SUR;                    ;12;Módulo en Zona "
                        "Desf.;       50,25");
}

// Reads the whole file in binary mode so that CR LF pairs and single-byte letters compare exactly.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(BilledPatientsTest, TheWorkingFileIsWindowsTextWithoutTrailingBlanksAndOneRunHoldsIt) {
    // A stale file from an earlier run already sits at the working path. start must replace it,
    // because the expected bytes hold only this run's lines.
    ExcelWork work(station.folder());
    testing_support::writeFile(work.path(), "the last run's listing");
    ASSERT_TRUE(work.start());
    // Three lines exercise the writing rules: trailing blanks are dropped, an empty line stays as
    // a line of its own, and a 1200-character line is cut.
    for (const std::string& line : {std::string("CENTRO ÑANDÚ   "), std::string(), std::string(1200, 'x')})
        ASSERT_TRUE(work.add(line));
    // The accented letters are written as the single bytes shown, the trailing blanks are gone,
    // every line ends in CR LF, and the long line is cut to 1000 characters.
    const std::string expected = std::string(
                                     "CENTRO \xD1"
                                     "AND\xDA\r\n\r\n") +
                                 std::string(1000, 'x') + "\r\n";
    EXPECT_EQ(bytesOf(work.path()), expected);
    // Another station's run while this one holds it: nothing of this listing is lost.
    ExcelWork other(station.folder());
    // start refuses while the first run holds the file, and its error is the last message shown.
    EXPECT_FALSE(other.start());
    EXPECT_EQ(station.messages().last().text, "Error al eliminar temporal de procesos Excel ...");
    EXPECT_EQ(bytesOf(work.path()), expected);
}

// The listing goes into "TRASFACT." as it is made, and the closing work copies it whole to
// "PacFacts.txt"; a run that lists nothing leaves the spreadsheet's file as it was.
TEST_F(BilledPatientsTest, TheListingIsWrittenAsItIsMadeAndCopiedForTheSpreadsheet) {
    // The copy for the spreadsheet is kept under REPFACTS in the station folder, which the closing
    // message names.
    const fs::path pacFacts = station.folder() / "REPFACTS" / "PacFacts.txt";
    // The first range ends before kMar, so no fixture line falls in it and the closing work
    // reports that nothing was found. March to April lists 2 lines and produces the two messages
    // that name the folder.
    const struct {
        BilledRange range;
        std::size_t lines;
        std::vector<std::string> said;  // by the closing work
    } cases[] = {
        {{40, kMay - 400, kMay - 300}, 0, {"NO se hallaron registros del Periodo/Cobertura especificados ..."}},
        {{40, kMar, kApr},
         2,
         {"SE HA GENERADO UN ARCHIVO DE NOMBRE: PacFacts.txt para ser exportado a EXCEL en la siguiente dirección: " +
              (station.folder() / "REPFACTS").string(),
          "Para transformar el archivo generado en un archivo EXCEL|Siga los siguientes pasos:|1. Abra EXCEL|2. Haga "
          "click en Archivo y luego Abrir|3. Especifique como tipo de Archivo: Todos|4. Dirijase a la Carpeta: " +
              (station.folder() / "REPFACTS").string() +
              "|5. Busque el archivo de Nombre: PacFacts.txt|6. Al intentar abrirlo EXCEL le pedirá algunos datos|7. "
              "Cliclee donde dice: Delimitados|8. Origen de archivo: Windows(ANSI)|9. Click sobre el botón:  "
              "Siguiente|10. Luego Destilde donde dice Tabulación |11. TILDE donde dice Punto y Coma|12. Click en "
              "Finalizar|13. Guarde el Archivo|14. Seleccione como Tipo de Archivo: |       Libro de Microsoft Excel "
              "(XLS)|15. Click en guardar|16. LISTO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // Each case starts its own working file. writeTo is given before the pages are made so
        // that every row reaches the file as it is listed.
        ExcelWork work(station.folder());
        ASSERT_TRUE(work.start());
        BilledPatients report(c.range);
        report.setCentre(7);
        report.writeTo(&work);
        (void)previewed(report, station.messages());
        ASSERT_EQ(report.lines().size(), c.lines);
        // The message count is taken before closingWork, so only what the closing work shows is
        // compared.
        const auto shownBefore = station.messages().shown().size();
        // closingWork is told whether anything was listed; with nothing listed it shows the
        // not-found message and copies nothing.
        closingWork(!report.lines().empty(), work, station.folder());
        std::vector<std::string> said;
        for (std::size_t i = shownBefore; i < station.messages().shown().size(); ++i)
            said.push_back(station.messages().shown()[i].text);
        EXPECT_EQ(said, c.said);
        // With no line listed, PacFacts.txt is never created, and the working file holds the
        // headings and no row.
        if (c.lines == 0) {
            EXPECT_FALSE(fs::exists(pacFacts));
            EXPECT_EQ(bytesOf(work.path()).find("LOPEZ"), std::string::npos) << "the headings alone";
            continue;
        }
        const std::string written = bytesOf(work.path());
        // The spreadsheet's copy must equal the working file byte for byte.
        EXPECT_EQ(bytesOf(pacFacts), written);
        std::string expected;
        for (const auto& line : pacFactsLines(report.centreName(), c.range, report.coverageText(), report.lines()))
            expected += line + "\r\n";
        // The headings are compared up to the first row, LOPEZ ANA's, against pacFactsLines with
        // each line ended by CR LF.
        EXPECT_EQ(written.substr(0, written.find("LOPEZ")), expected.substr(0, expected.find("LOPEZ")));
        // Eight line ends: six headings and two rows.
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 8);
    }
}

TEST_F(BilledPatientsTest, FilesHeldByAnotherStationListNothing) {
    // Holding the lock file of the FacCue table, as another station would, makes the report's own
    // locking of that table fail.
    rt::LockFile otherStation(station.folder() / ".locks" / (rec::FacCue().decl().table + ".lock"));
    ASSERT_TRUE(otherStation.lock(true));
    ExcelWork work(station.folder());
    ASSERT_TRUE(work.start());
    BilledPatients report({40, kMar, kApr});
    report.setCentre(7);
    report.writeTo(&work);
    // With the table held, nothing is previewed or listed, one beep sounds, and the message ending
    // in 32 appears among those shown.
    EXPECT_TRUE(previewed(report, station.messages()).empty());
    EXPECT_TRUE(report.lines().empty());
    EXPECT_EQ(station.messages().beeps(), 1);
    bool told = false;
    for (const auto& m : station.messages().shown())
        told = told || m.text ==
                           "Error al loguear tablas .. |Puede que las mismas estén tomadas |por otra estación de "
                           "trabajo ... |Re-Inténtelo en unos segundos ... 32";
    EXPECT_TRUE(told);
    // The lock is released so that it cannot reach later tests.
    otherStation.unlock();
}

TEST_F(BilledPatientsTest, ThePromptRefusesMissingOrCrossedPeriods) {
    // A missing from date points at From and a missing to date at To. April 1 to March 31 points
    // at To. 17 March to 2 March passes, because the days do not decide, and from comes back as
    // kMar.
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
        // A refused range leaves its message last. An accepted range is checked only for its from
        // date, brought back to the first day of the month.
        if (c.message) EXPECT_EQ(station.messages().last().text, c.message);
        else EXPECT_EQ(r.from, kMar);
    }
}

TEST_F(BilledPatientsTest, AnAmountTooLargeForTheFileStopsTheReport) {
    // An amount of 1e9 on a March line of coverage 40 is beyond what the file holds.
    add(705, 7, 40, 1008, "MONTO ENORME", kMar, 1, 0, "", 1e9, "");
    headerFor(705, 7, 40);
    // billedLines stops with ReportStopped instead of returning lines.
    EXPECT_THROW(billedLines({40, kMar, kMar}, 7), ReportStopped);
    // rfind from position 0 checks that the message begins with this text followed by the name on
    // the offending line.
    EXPECT_EQ(station.messages().last().text.rfind("Importe fuera de rango en la línea de MONTO ENORME", 0), 0u);
}

}  // namespace
}  // namespace reports_test
