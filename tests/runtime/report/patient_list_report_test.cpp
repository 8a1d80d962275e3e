// A small report with everything the system's reports use: a picture and a title in the
// page header, a group by city with its footer, a detail that spills onto a second page,
// a report end and "page N of M". Its pages are compared with a golden text and its PDF
// is read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include <QColor>
#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>
#include <QProcess>

#include "runtime/report/band_layout.h"
#include "runtime/report/render.h"
#include "runtime/report/text_dump.h"

namespace fs = std::filesystem;
using namespace rt::report;

namespace {

// One record: city feeds the group, while name and affiliate feed the detail.
struct Patient {
    std::string city, name, affiliate;
};

// Four patients in Córdoba, then three in Salta, already ordered by city, since the group breaks
// on a change of value.
const std::vector<Patient> kPatients = {
    {"Córdoba", "Pérez, Juan", "150123456701"},  {"Córdoba", "Gómez, Ana", "150987654302"},
    {"Córdoba", "Núñez, Luis", "150555444303"},  {"Córdoba", "Ibáñez, Sofía", "150111222304"},
    {"Salta", "Ramírez, Pedro", "160222333401"}, {"Salta", "Suárez, Marta", "160444555602"},
    {"Salta", "Acuña, Jorge", "160777888903"},
};

// All four margins are 10 mm on portrait A4, and the 20 mm header and 10 mm footer leave 247 mm
// for bands. Córdoba takes 10 + 4 × 35 + 10 = 160 mm, and Salta's header and two details bring
// that to 240 mm. The third Salta detail would reach 275 mm, so it opens page 2.
ReportDefinition patientList(const fs::path& logo) {
    const Font plain{"Arial", 10};
    const Font bold{"Arial", 10, true};
    ReportDefinition d;
    d.title = "Listado de pacientes";
    d.page = {Orientation::Portrait, mm(10), mm(10), mm(10), mm(10)};
    d.pageHeader = {"header",
                    mm(20),
                    {BandItem::picture({0, 0, mm(30), mm(15)}, logo.string()),
                     BandItem::label({mm(35), mm(3), mm(120), mm(8)}, "LISTADO DE PACIENTES",
                                     {"Bookman Old Style", 14, true}, Align::Center),
                     BandItem::line(0, mm(18), mm(190), mm(18))}};
    d.pageFooter = {"footer",
                    mm(10),
                    {BandItem::line(0, mm(1), mm(190), mm(1)),
                     BandItem::pageNumber(
                         {mm(140), mm(3), mm(50), mm(5)},
                         [](int n, int m) { return "Página " + std::to_string(n) + " de " + std::to_string(m); }, plain,
                         Align::Right)}};
    d.groups = {
        Group{"city",
              {"cityHeader",
               mm(10),
               {BandItem::box({0, mm(1), mm(190), mm(8)}, 0, Color{220, 220, 220}),
                BandItem::label({mm(2), mm(2), mm(20), mm(5)}, "Ciudad:", bold),
                BandItem::value({mm(24), mm(2), mm(80), mm(5)}, "city", bold)}},
              {"cityFooter",
               mm(10),
               {BandItem::label({mm(100), mm(2), mm(60), mm(5)}, "Pacientes en la ciudad:", plain, Align::Right),
                BandItem::value({mm(162), mm(2), mm(20), mm(5)}, "cityCount", plain, Align::Right)}}}};
    d.details = {{"detail",
                  mm(35),
                  {BandItem::box({0, 0, mm(190), mm(33)}),
                   BandItem::value({mm(2), mm(2), mm(100), mm(5)}, "name", {"Arial", 11}),
                   BandItem::label({mm(110), mm(2), mm(25), mm(5)}, "Afiliado:", {"Arial Narrow", 9}),
                   BandItem::value({mm(136), mm(2), mm(50), mm(5)}, "affiliate", {"Arial Narrow", 9}, Align::Right)}}};
    d.reportEnd = {"end",
                   mm(10),
                   {BandItem::label({mm(100), mm(2), mm(60), mm(5)}, "Total de pacientes:", bold, Align::Right),
                    BandItem::value({mm(162), mm(2), mm(20), mm(5)}, "total", bold, Align::Right)}};
    return d;
}

class PatientListReport : public ::testing::Test {
protected:
    void SetUp() override {
        // Each process gets its own folder, named by its process id, so parallel runs do not share
        // the logo.
        dir_ = fs::temp_directory_path() / ("report_test_" + std::to_string(QCoreApplication::applicationPid()));
        fs::create_directories(dir_);
        // A plain red 60 × 30 pixel image is enough for the picture item; if saving fails the test
        // stops before any report is built.
        QImage logo(60, 30, QImage::Format_RGB32);
        logo.fill(QColor(200, 30, 30));
        ASSERT_TRUE(logo.save(QString::fromStdString((dir_ / "logo.png").string())));
    }
    void TearDown() override { fs::remove_all(dir_); }

    Document run() {
        std::size_t current = 0;
        std::map<std::string, int> perCity;
        // Reads the patient at current; the layout calls this during printDetail and finish, so
        // current must index a patient whenever either runs.
        auto fields = [&](std::string_view f) -> std::string {
            const Patient& p = kPatients[current];
            if (f == "city") return p.city;
            if (f == "name") return p.name;
            if (f == "affiliate") return p.affiliate;
            // perCity is raised before each printDetail, so a detail sees a running count. The
            // city footer reads the city's last record, whose count is complete: 4 for Córdoba and
            // 3 for Salta.
            if (f == "cityCount") return std::to_string(perCity[p.city]);
            // Indexes start at 0, so the last patient's total is 7.
            if (f == "total") return std::to_string(current + 1);
            unknownField(f);
        };
        BandLayout layout(patientList(dir_ / "logo.png"), fields);
        for (current = 0; current < kPatients.size(); ++current) {
            // Counted before printing, so the record being printed is already included.
            ++perCity[kPatients[current].city];
            layout.printDetail();
        }
        // The loop leaves current one past the end, and finish still reads fields for the last
        // footer and the report end, so current is moved back to the final patient.
        current = kPatients.size() - 1;
        return layout.finish();
    }

    // Same runner as in the grouped report test: a failure or timeout yields a marker text that no
    // search will find.
    static std::string tool(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(20000) || p.exitCode() != 0) return "<" + program.toStdString() + " failed>";
        return p.readAllStandardOutput().toStdString();
    }

    fs::path dir_;
};

}  // namespace

TEST_F(PatientListReport, PagesMatchTheGoldenText) {
    const fs::path golden = fs::path(TARVIO_SOURCE_DIR) / "tests/runtime/report/golden/patient_list.txt";
    const std::string dump = textDump(run());
    // Setting UPDATE_GOLDEN rewrites the golden file from this run.
    if (std::getenv("UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << dump;
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(dump, expected);
}

TEST_F(PatientListReport, PdfHoldsTheTextsInEmbeddedFaces) {
    const fs::path pdf = dir_ / "pacientes.pdf";
    std::string error;
    ASSERT_TRUE(writePdf(run(), pdf, &error)) << error;

    const std::string text = tool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    for (const char* expected :
         {"LISTADO DE PACIENTES", "Ciudad:", "Córdoba", "Salta", "Pérez, Juan", "Acuña, Jorge", "150123456701",
          "Pacientes en la ciudad:", "Total de pacientes:", "Página 1 de 2", "Página 2 de 2"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    const std::string info = tool("pdfinfo", {QString::fromStdString(pdf.string())});
    // Matched line by line in pdfinfo's output: two pages, the title taken from the definition,
    // and A4 paper.
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+2\\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Title:\\s+Listado de pacientes\\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size:.*\\(A4\\)"))) << info;

    // Each face the report asked for is embedded as the metric-compatible face it maps to.
    const std::string fonts = tool("pdffonts", {QString::fromStdString(pdf.string())});
    // "LiberationSans " keeps its trailing space so it matches the regular face only, not the Bold
    // or Narrow lines.
    for (const char* face : {"LiberationSans-Bold", "LiberationSans ", "LiberationSansNarrow", "URWBookman"}) {
        auto at = fonts.find(face);
        ASSERT_NE(at, std::string::npos) << face << "\n" << fonts;
        std::string line = fonts.substr(at, fonts.find('\n', at) - at);
        // In pdffonts' output the embedded column reads "yes" for a face stored inside the file.
        EXPECT_NE(line.find(" yes "), std::string::npos) << "not embedded: " << line;
    }
}

TEST(ReportFonts, ReportFacesResolveToMetricCompatibleFaces) {
    struct Case {
        const char* asked;
        const char* resolved;
    };
    for (const Case& c : {Case{"Arial", "Liberation Sans"}, Case{"Arial Narrow", "Liberation Sans Narrow"},
                          Case{"Bookman Old Style", "URW Bookman"}}) {
        // Qt adds the foundry ("URW Bookman [urw]") where two foundries share a name.
        QString family = QFontInfo(QFont(QString::fromUtf8(c.asked))).family();
        // Keeps only the text before " [", so "URW Bookman [urw]" compares as "URW Bookman".
        EXPECT_EQ(family.section(QStringLiteral(" ["), 0, 0).toStdString(), c.resolved) << c.asked;
    }
}
