// Invoice lines grouped by coverage and, inside it, by month, with exact totals per month,
// per coverage and for the report; a note that grows over lines and onto the next page.
// Fields are bound by their handles. The pages match a golden text and the PDF reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QCoreApplication>
#include <QProcess>

#include "runtime/report/band_layout.h"
#include "runtime/report/render.h"
#include "runtime/report/text_dump.h"
#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"

namespace fs = std::filesystem;
using namespace rt::report;

namespace {

// Declares the Lineas file with five fields; each rt::Fld member is the handle the record and the
// report items use to reach that field.
struct LineFile : rt::FileDef {
    LineFile() : FileDef("Lineas", "LIN") {}
    rt::Fld COBERTURA = stringField("COBERTURA", 20);
    rt::Fld MES = stringField("MES", 7);
    rt::Fld PACIENTE = stringField("PACIENTE", 30);
    // Eleven digits with two decimals; amounts are parsed into rt::Decimal, so the sums stay
    // exact.
    rt::Fld IMPORTE = decimalField("IMPORTE", 11, 2);
    rt::Fld NOTA = memoField("NOTA", 5000);
};

// One shared instance, so every handle used by the record, the report and breaks refers to the
// same declaration.
const LineFile& L() {
    static const LineFile f;
    return f;
}

struct Line {
    const char* coverage;
    const char* month;
    const char* patient;
    const char* amount;
};

// Tenths and hundredths that binary floating point would not add exactly.
const std::vector<Line> kLines = {
    {"OSDE", "2026-01", "Pérez, Juan", "0.10"},    {"OSDE", "2026-01", "Gómez, Ana", "0.20"},
    {"OSDE", "2026-02", "Pérez, Juan", "1234.55"}, {"PAMI", "2026-01", "Núñez, Luis", "99999.99"},
    {"PAMI", "2026-01", "Acuña, Jorge", "0.01"},   {"PAMI", "2026-02", "Ramírez, Pedro", "10.30"},
};

// Builds 100 sentences, each ending in a space, long enough to wrap over many lines and run off
// the first page.
std::string longNote() {
    std::string note;
    for (int i = 1; i <= 100; ++i) note += "Observación número " + std::to_string(i) + " de la liquidación. ";
    return note;
}

// Every value and sum item is bound to record r by field handle, so items read whatever r holds
// when a band prints; r must outlive the layout.
ReportDefinition invoiceLines(const rt::Record& r) {
    const Font plain{"Arial", 10};
    const Font bold{"Arial", 10, true};
    const auto& F = L();
    ReportDefinition d;
    d.title = "Líneas por cobertura";
    d.pageHeader = {"header", mm(10), {BandItem::label({0, 0, mm(190), mm(6)}, "LÍNEAS FACTURADAS", bold)}};
    d.pageFooter = {
        "footer",
        mm(8),
        {BandItem::pageNumber(
            {mm(140), mm(2), mm(50), mm(5)}, [](int n, int m) { return std::to_string(n) + "/" + std::to_string(m); },
            plain, Align::Right)}};
    // Coverage is the outer group and month the inner. With kLines the month totals are 0.30 and
    // 1234.55 for OSDE and 100000.00 and 10.30 for PAMI. The coverage totals are 1234.85 and
    // 100010.30, and the report total is 101245.15.
    d.groups = {
        Group{"coverage",
              {"coverageHeader", mm(8), {BandItem::value({0, mm(1), mm(100), mm(5)}, r, F.COBERTURA, bold)}},
              {"coverageFooter",
               mm(8),
               {BandItem::label({mm(60), mm(1), mm(90), mm(5)}, "Total de la cobertura:", bold, Align::Right),
                BandItem::value({0, mm(1), mm(40), mm(5)}, r, F.COBERTURA, bold),
                BandItem::sum({mm(150), mm(1), mm(40), mm(5)}, r, F.IMPORTE, bold)}}},
        Group{"month",
              {"monthHeader", mm(7), {BandItem::value({mm(5), mm(1), mm(40), mm(5)}, r, F.MES, plain)}},
              {"monthFooter",
               mm(7),
               {BandItem::label({mm(60), mm(1), mm(90), mm(5)}, "Total del mes:", plain, Align::Right),
                BandItem::sum({mm(150), mm(1), mm(40), mm(5)}, r, F.IMPORTE, plain)}}},
    };
    d.details = {{"detail",
                  mm(6),
                  {BandItem::value({mm(10), mm(1), mm(100), mm(5)}, r, F.PACIENTE, plain),
                   BandItem::value({mm(150), mm(1), mm(40), mm(5)}, r, F.IMPORTE, plain, Align::Right)}}};
    d.reportEnd = {"end",
                   mm(12),
                   {BandItem::label({mm(60), mm(1), mm(90), mm(5)}, "Total general:", bold, Align::Right),
                    BandItem::sum({mm(150), mm(1), mm(40), mm(5)}, r, F.IMPORTE, bold),
                    BandItem::value({0, mm(7), mm(190), mm(5)}, r, F.NOTA, plain).growing()}};
    return d;
}

// The breaks read the same record by the names the groups give.
FieldSource breaks(const rt::Record& r) {
    // Group breaks compare these strings; the keys are the group names, not the field names, and
    // any other name throws std::out_of_range.
    return [&r](std::string_view f) -> std::string {
        if (f == "coverage") return r.getString(L().COBERTURA);
        if (f == "month") return r.getString(L().MES);
        throw std::out_of_range("unknown report field " + std::string(f));
    };
}

Document run() {
    // Declared before the layout, so the references the layout holds stay valid through finish.
    rt::Record r(L().decl());
    BandLayout layout(invoiceLines(r), breaks(r));
    for (const Line& l : kLines) {
        r.set(L().COBERTURA, l.coverage);
        r.set(L().MES, l.month);
        r.set(L().PACIENTE, l.patient);
        // parse returns an optional; value() throws if an amount does not parse.
        r.set(L().IMPORTE, rt::Decimal::parse(l.amount).value());
        // The note is set on every line, but only the report end prints it, from the last line's
        // record.
        r.set(L().NOTA, longNote());
        layout.printDetail();
    }
    return layout.finish();
}

// Runs an external tool with a 20 s limit; a failure or timeout returns a marker text, so the
// later searches fail showing the tool's name instead of aborting.
std::string tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return "<" + program.toStdString() + " failed>";
    return p.readAllStandardOutput().toStdString();
}

TEST(GroupedTotalsReport, PagesMatchTheGoldenText) {
    const fs::path golden = fs::path(TARVIO_SOURCE_DIR) / "tests/runtime/report/golden/grouped_totals.txt";
    const std::string dump = textDump(run());
    // Setting UPDATE_GOLDEN rewrites the golden file from this run, after which the comparison
    // below passes by construction.
    if (std::getenv("UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << dump;
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(dump, expected);
}

TEST(GroupedTotalsReport, PdfReadsBackWithItsTotals) {
    // The process id in the name keeps parallel test processes from writing the same file.
    const fs::path pdf =
        fs::temp_directory_path() / ("grouped_totals_" + std::to_string(QCoreApplication::applicationPid()) + ".pdf");
    std::string error;
    ASSERT_TRUE(writePdf(run(), pdf, &error)) << error;
    const std::string text = tool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    fs::remove(pdf);
    for (const char* expected :
         {"OSDE", "PAMI", "2026-01", "Pérez, Juan", "Total del mes:", "0.30", "1234.55", "1234.85", "100000.00",
          "100010.30", "Total general:", "101245.15", "Observación número 100", "1/2", "2/2"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST(GroupedTotalsReport, ANoteRunsOnOntoTheNextPageWithoutLosingALine) {
    const Document doc = run();
    ASSERT_EQ(doc.pageCount(), 2);
    std::string note;
    int pieces = 0;
    for (const Page& page : doc.pages())
        for (const Item& item : page.items())
            if (const auto* t = std::get_if<TextItem>(&item);
                t && t->box.w == mm(190) && t->text != "LÍNEAS FACTURADAS")
                note += (pieces++ ? "\n" : "") + t->text;
    std::string joined;
    // Line breaks inside and between pieces become spaces; the comparison expects each wrap to
    // have consumed exactly one space and the note's final space to be dropped.
    for (char c : note) joined += c == '\n' ? ' ' : c;
    EXPECT_EQ(pieces, 2) << "one piece on each page";
    EXPECT_EQ(joined + " ", longNote());
}

TEST(GroupedTotalsReport, ATotalOfATextThatIsNoNumberIsAnError) {
    ReportDefinition d;
    d.details = {{"detail", mm(6), {BandItem::value({0, 0, mm(50), mm(5)}, "amount")}}};
    // Sums a field by name; totals accumulate as each detail prints, so a text that is no number
    // fails in printDetail, not in finish.
    d.reportEnd = {"end", mm(6), {BandItem::sum({0, 0, mm(50), mm(5)}, "amount")}};
    std::string amount = "12.50";
    BandLayout layout(d, [&](std::string_view) { return amount; });
    layout.printDetail();
    amount = "doce";
    EXPECT_THROW(layout.printDetail(), std::invalid_argument);
}

}  // namespace
