/*
 * Holds the report helpers for tests. previewedPages gets the pages from previewOf with the
 * scripted answers. expectGolden compares a listing with a file under tests/factura/golden.
 * pdfText writes the pages as a PDF and returns the text pdftotext extracts from it.
 */
#include "factura/support/report_pages.h"

#include <fstream>

#include <gtest/gtest.h>

#include "runtime/report/render.h"
#include "support/report_preview.h"

#include <QProcess>

namespace testing_support {

rt::report::Document previewedPages(sh::ReportSource& source, rt::report::BandLayout& layout,
                                    rt::ScriptedMessages& messages, const std::string& question) {
    auto pages = previewOf(source, layout, messages, question);
    EXPECT_TRUE(pages.has_value());
    // A missing preview fails the test, but an empty Document is still returned so the caller can
    // go on.
    return pages.value_or(rt::report::Document{});
}

void expectGolden(const std::string& name, const std::string& listing) {
    const auto golden = std::filesystem::path(TARVIO_SOURCE_DIR) / "tests/factura/golden" / name;
    // getenv is non-null even when UPDATE_GOLDEN is set to an empty value. The file is written
    // before it is read, so the comparison below then passes against the new text.
    if (std::getenv("UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << listing;
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    EXPECT_EQ(listing, std::string(std::istreambuf_iterator<char>(in), {}));
}

std::string pdfText(const rt::report::Document& pages, const std::filesystem::path& pdf) {
    const std::filesystem::path where = std::getenv("TARVIO_PDF") ? std::filesystem::path(std::getenv("TARVIO_PDF")) : pdf;
    std::string error;
    if (!rt::report::writePdf(pages, where, &error)) return "<no pdf: " + error + ">";
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(where.string()), "-"});
    // The wait is capped at 20 seconds. A timeout or a non-zero exit gives a marker string instead
    // of text, so a comparison fails showing why.
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return "<pdftotext failed>";
    return p.readAllStandardOutput().toStdString();
}

}  // namespace testing_support
