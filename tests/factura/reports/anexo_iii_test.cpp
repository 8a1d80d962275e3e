// The monthly statistics sheet: one block per patient line in the invoice's order, its
// pages as the golden listing, and the whole sheet refused when a patient's data is
// missing, naming the patient, with no page shown.
#include <gtest/gtest.h>

#include "factura/reports/anexo_iii.h"
#include "records/pac_modul.h"
#include "records/tipo_doc.h"
#include "report_support.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"

namespace reports_test {
namespace {

using factura::reports::AnexoIII;

// SetUp creates document type 4 and patients 701 to 703 on coverage 5502, each with a module.
// Patient 702 gets an empty carer, which AMissingCarerRefusesTheWholeSheet relies on.
class AnexoIIITest : public ReportFolder {
protected:
    void SetUp() override {
        open.take(file(rec::PacModul()));
        open.take(file(rec::TipoDoc()));
        centre(7, "CENTRO DEL OESTE");
        auto& t = file(rec::TipoDoc());
        t.rec().clear();
        t.rec().set(rec::TipoDoc().CODIGO, 4);
        t.rec().set(rec::TipoDoc().DOCUMENTO, "DNI");
        ASSERT_EQ(t.add(), 0);
        for (long a : {701L, 702L, 703L}) {
            patient({.affiliate = a, .name = "PACIENTE " + std::to_string(a), .coverage = 5502});
            module(a, a == 702 ? "" : "FAMILIAR DE " + std::to_string(a));
        }
    }
    // Only affiliate 701 has absences, 2 with a cause, so the golden sheet shows the cause for one
    // block.
    void module(long affiliate, const std::string& carer) {
        const auto& M = rec::PacModul();
        auto& f = file(M);
        f.rec().clear();
        f.rec().set(M.CODIGOMUTUAL, 5502);
        f.rec().set(M.NROAFILIADO, affiliate);
        f.rec().set(M.CODIGOCENTRO, 7);
        f.rec().set(M.AUSENCIAS, affiliate == 701 ? 2 : 0);
        f.rec().set(M.CAUSAAUSENCIAS, affiliate == 701 ? "INTERNACION POR NEUMONIA" : "");
        f.rec().set(M.PERSONAACARGO, carer);
        f.rec().set(M.DIRECCIONACARGO, "BELGRANO 55");
        ASSERT_EQ(f.add(), 0);
    }
    // put rewrites whatever record the FacCue buffer holds, so the document fields land on the
    // line addLine has just written. Affiliate 703 gets 0 sessions and the others 13.
    void sheetLine(long code, long affiliate, long kind = 0) {
        addLine({.code = code, .name = "PACIENTE " + std::to_string(affiliate), .affiliate = affiliate,
                 .coverage = 5502, .kind = kind, .sessions = affiliate == 703 ? 0 : 13});
        auto& f = file(rec::FacCue());
        f.rec().set(rec::FacCue().TIPODOC, 4);
        f.rec().set(rec::FacCue().NRODOC, "2" + std::to_string(affiliate));
        ASSERT_EQ(f.put(), 0);
    }
};

// 703's line comes before 701's. The expected block order follows the invoice's lines and not the
// affiliate numbers.
TEST_F(AnexoIIITest, OneBlockPerPatientLineInTheInvoicesOrder) {
    sheetLine(90001, 703);
    sheetLine(90001, 701);
    sheetLine(90001, 701, 3);  // a transport line: no block
    headerFor(90001, 7, 5502);
    AnexoIII report(90001, rt::date(2026, 11, 1));
    report.setCentre(7);
    const auto pages = previewed(report, station.messages());
    ASSERT_FALSE(pages.empty());
    expectGolden("anexo3.txt", rt::report::textDump(pages));
    const std::string pdf = pdfText(pages, station.folder() / "anexo3.pdf");
    for (const char* expected : {"ANEXO III", "PACIENTE 703", "INTERNACION POR NEUMONIA", "Reponsable de la unidad"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
}

// 702 is added last, after two valid lines. The throw still means no page is shown, and the final
// message names 702.
TEST_F(AnexoIIITest, AMissingCarerRefusesTheWholeSheet) {
    for (long a : {701L, 703L, 702L}) sheetLine(90002, a);
    headerFor(90002, 7, 5502);
    AnexoIII report(90002, rt::date(2026, 11, 1));
    report.setCentre(7);
    EXPECT_THROW(previewed(report, station.messages()), factura::reports::ReportStopped);
    EXPECT_EQ(station.messages().last().text,
              "No se ha ingresado la persona a cargo del paciente: PACIENTE 702 ... abortando impresión ....");
}

// The invoice holds only a kind-3 line, which gets no block. The preview is empty and "Nothing to
// Preview." is the last message.
TEST_F(AnexoIIITest, OnlyNonPatientLinesShowNothingToPreview) {
    sheetLine(90003, 701, 3);
    headerFor(90003, 7, 5502);
    AnexoIII report(90003, rt::date(2026, 11, 1));
    report.setCentre(7);
    EXPECT_TRUE(previewed(report, station.messages()).empty());
    EXPECT_EQ(station.messages().last().text, "Nothing to Preview.");
}

}  // namespace
}  // namespace reports_test
