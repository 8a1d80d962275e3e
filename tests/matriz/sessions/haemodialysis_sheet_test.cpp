// The haemodialysis sheet: eight rows a page, each sheet on pages of its own headed by its
// patient, the marked signers' cells, the filter check's texts, one coverage or all.
#include <QImage>

#include "../help_texts_support.h"
#include "../masters_support.h"
#include "matriz/sessions/haemodialysis_sheet.h"
#include "printout_fixture.h"
#include "records/firmantes_planillas.h"
#include "runtime/report/render.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/decimal.h"
#include "shared/files/checkopen.h"

namespace sessions_test {
namespace {

namespace hd = matriz::sessions::haemodialysis;
using helptexts_test::expectGolden;
using helptexts_test::pdfText;
using helptexts_test::previewed;

// One FirmantesPlanillas row: mark goes to CHECK and kind to ES. picture picks the managed
// signature file or a different path.
struct Signer {
    int mark, kind;
    const char* name;
    const char* speciality;
    const char* licence;
    bool picture;
};

class HaemodialysisSheetTest : public PrintoutStation {
protected:
    void SetUp() override {
        PrintoutStation::SetUp();
        // Fills in two existing March days of sheet 7 with filter checks 1 and 2. The first page's
        // six other rows have no check and are expected to show "DESCONOCIDO".
        measure(7, rt::date(2026, 3, 2), 1, "SIN NOVEDAD");
        measure(7, rt::date(2026, 3, 4), 2, "CALAMBRES EN MIEMBROS INFERIORES DURANTE LA SEGUNDA HORA, SE INDICA SOLUCION");
    }

    void measure(long sheet, long date, int filter, const char* notes) {
        const auto& PAC51 = rec::PacSesionesMov();
        rt::DataFile& f = st.file(PAC51);
        sh::OpenFiles held{&f};
        rt::FileCursor c(f);
        c.rec().set(PAC51.CODIGO, sheet);
        c.rec().set(PAC51.PERIODO, kMar26);
        c.rec().set(PAC51.FECHA, date);
        // The day must already exist under the unique key, since measure only updates it through
        // put.
        ASSERT_EQ(c.get(PAC51.KeyUnica), 0);
        // parse gives an optional that is dereferenced, so every literal here must parse.
        const auto dec = [](const char* v) { return *rt::Decimal::parse(v); };
        c.rec().set(PAC51.TENSIONMAXINICIO, dec("120"));
        c.rec().set(PAC51.TENSIONMININICIO, dec("80"));
        c.rec().set(PAC51.TENSIONMAXFINAL, dec("130.5"));
        c.rec().set(PAC51.TENSIONMINFINAL, dec("85"));
        c.rec().set(PAC51.PESOINICIO, dec("70.5"));
        c.rec().set(PAC51.PESOFINAL, dec("68.2"));
        c.rec().set(PAC51.PESOSECO, dec("68"));
        c.rec().set(PAC51.HORASDIALISIS, dec("4"));
        c.rec().set(PAC51.CHEQUEOFILTRO, filter);
        c.rec().set(PAC51.OBSERVACIONES, notes);
        ASSERT_EQ(c.put(), 0);
    }

    void signers(const std::vector<Signer>& list) {
        const auto& FIR = rec::FirmantesPlanillas();
        rt::DataFile& f = st.file(FIR);
        sh::OpenFiles held{&f};
        for (const Signer& s : list) {
            // The buffer is cleared for each signer so that no field carries over from the
            // previous one.
            f.rec().clear();
            f.rec().set(FIR.CHECK, s.mark);
            f.rec().set(FIR.ES, s.kind);
            f.rec().set(FIR.NOMBRE, s.name);
            f.rec().set(FIR.ESPECIALIDAD, s.speciality);
            f.rec().set(FIR.MP, s.licence);
            f.rec().set(FIR.UBICACIONFIRMA, s.picture ? managedSignature : std::string("C:\\FIRMAS\\OTRA.JPG"));
            ASSERT_EQ(f.add(), 0);
        }
    }

    rt::report::Document print(long coverage, bool all) {
        // The range runs from March to April; `all` decides whether the coverage argument is
        // applied.
        hd::HaemodialysisSheet report(kMar26, kApr26, coverage, all);
        return previewed(report, report.layout(), st.messages());
    }
};

TEST_F(HaemodialysisSheetTest, EightRowsAPageEachSheetOnItsOwnPagesInLandscape) {
    signers({{1, 1, "DRA. MARIA FERNANDA GUTIERREZ", "NEFROLOGIA", "MP 4521", true},
             {0, 1, "DR. NO MARCADO", "CLINICA", "MP 1", true},
             {1, 2, "TEC. ROBERTO SANCHEZ", "HEMOTERAPIA Y DIALISIS", "MT 88", false},
             {1, 0, "SIN TIPO", "", "", true}});
    const auto pages = print(0, true);
    // Sheet 7's 15 days fill pages of 8 and 7 rows. A second sheet of the same patient name takes
    // a third page with its 2 rows.
    ASSERT_EQ(pages.pageCount(), 3) << "15 days of sheet 7 over two pages, the namesake's 2 on a third";
    EXPECT_EQ(pages.setup().orientation, rt::report::Orientation::Landscape);
    const std::vector<std::string> counts = {"8", "7", "2"};
    for (int p = 0; p < 3; ++p) {
        const auto t = pageTexts(pages, p);
        EXPECT_EQ(count(t, "PEREZ JUAN"), 1) << "the page's patient in its header";
        EXPECT_EQ(count(t, "03/2026"), 1) << "the from-period on every page";
        // Both expected texts are exactly 20 characters, the cut length: the marked doctor's name
        // and the technician's speciality each appear once per row.
        EXPECT_EQ(count(t, "DRA. MARIA FERNANDA "), std::stoi(counts[std::size_t(p)])) << "cut to 20, on every row";
        EXPECT_EQ(count(t, "HEMOTERAPIA Y DIALIS"), std::stoi(counts[std::size_t(p)]));
        EXPECT_EQ(count(t, "DR. NO MARCADO"), 0);
        // The unmarked doctor and the marked signer of kind 0 never appear. Neither does the other
        // centre's patient.
        EXPECT_EQ(count(t, "SIN TIPO"), 0) << "a marked signer of no kind never signs";
        EXPECT_EQ(count(t, "LOPEZ ANA"), 0) << "another centre's sheet";
    }
    const auto first = pageTexts(pages, 0);
    EXPECT_EQ(count(first, "APROBADO"), 1);
    EXPECT_EQ(count(first, "DESCARTE"), 1) << "a discarded filter says so";
    EXPECT_EQ(count(first, "DESCONOCIDO"), 6);
    expectGolden("sessions_haemodialysis.txt", rt::report::textDump(pages));
}

TEST_F(HaemodialysisSheetTest, OneCoverageOrNothingToPreview) {
    EXPECT_EQ(print(10, false).pageCount(), 3);
    EXPECT_TRUE(print(99, false).empty());
    EXPECT_EQ(st.messages().last().text, "Nothing to Preview.");
    // With `all` set, coverage 99 still prints all three pages.
    EXPECT_EQ(print(99, true).pageCount(), 3) << "every coverage: the argument is not used";
}

TEST_F(HaemodialysisSheetTest, UnmarkedKindsLeaveTheirCellsBlank) {
    signers({{1, 2, "TEC. ROBERTO SANCHEZ", "DIALISIS", "MT 88", true}});
    const auto pages = print(0, true);
    ASSERT_FALSE(pages.empty());
    // With only a technician marked, every picture whose box starts left of 208 mm (7 + 201) must
    // carry no file.
    for (const auto& item : pages.pages()[0].items())
        if (const auto* p = std::get_if<rt::report::PictureItem>(&item))
            if (p->box.x < rt::report::mm(7 + 201)) {
                EXPECT_EQ(p->file, "") << "no doctor: no picture";
            }
    // The technician still signs each of the 8 rows of the first page.
    EXPECT_EQ(count(pageTexts(pages, 0), "TEC. ROBERTO SANCHEZ"), 8);
}

TEST_F(HaemodialysisSheetTest, ThePdfReadsBackAndAPageRenders) {
    masters_test::application();
    signers({{1, 1, "DRA. GUTIERREZ", "NEFROLOGIA", "MP 4521", true}});
    const auto pages = print(0, true);
    const std::string text = pdfText(pages, st.folder() / "hd.pdf");
    for (const char* expected : {"PLANILLA DE HEMODIALISIS", "CENTRO DEL VALLE", "DESCARTE", "Manifestaciones"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    const QImage image = rt::report::pageImage(pages, 0, 60);
    // A page wider than it is tall confirms the landscape setup in the rendered image as well.
    EXPECT_EQ(image.width() > image.height(), true) << "landscape";
    if (const char* out = std::getenv("SESSIONS_PNG_DIR"))
        image.save(QString::fromStdString(std::string(out) + "/haemodialysis.png"));
}

}  // namespace
}  // namespace sessions_test
