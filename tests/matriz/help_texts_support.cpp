/*
 * Helpers shared by the help-text and report tests. They seed test users and log one on, drive the
 * question form through the FormPlay base, keep the pages of a previewed report, read a written
 * PDF back through the external pdftotext program, and compare text against golden listings on
 * disk. Each helper is independent and keeps no state of its own between calls. The only state
 * they share with a test is the storage, the messages and the files on disk.
 */
#include "help_texts_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "companions/global/logon.h"
#include "records/users.h"
#include "runtime/report/render.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "support/report_preview.h"

#include <QProcess>

namespace helptexts_test {

namespace fs = std::filesystem;

void logOn(const std::string& name, short door) {
    const auto& U = rec::User_();
    const auto& A = rec::Access_();
    auto& users = rt::fileOf(U);
    auto& access = rt::fileOf(A);
    sh::OpenFiles open{&users, &access};
    // Users are seeded only into an empty user file. The access record, and so the door it
    // carries, is therefore written only by the first call; later calls with another door change
    // nothing.
    if (users.records() == 0) {
        short no = 1;
        for (const char* user : {"EDITOR", "LECTOR"}) {
            users.rec().clear();
            users.rec().set(U.NO, no);
            users.rec().set(U.LNAME, user);
            ASSERT_EQ(users.add(), 0);
            ++no;
        }
        // Only user 1 (EDITOR) gets the door; LECTOR gets no access record.
        access.rec().set(A.USERNO, 1);
        access.rec().set(A.DOORNO, door);
        ASSERT_EQ(access.add(), 0);
    }
    // Whatever the prompt asks, it answers with `name` and an empty password.
    glo::setCredentialsPrompt([name](const std::string&) { return glo::Credentials{name, ""}; });
    Logon_();
}

QuestionSession::QuestionSession(const sh::browse::FormDecl& decl) : form_(decl) {
    // If the form fails to open, the constructor returns without windowOpened or opened.
    if (!form_.open()) return;
    form_.windowOpened();
    opened(form_);
}

rt::report::Document previewed(sh::ReportSource& source, rt::report::BandLayout& layout,
                               rt::ScriptedMessages& messages) {
    // An empty Document is returned when nothing was previewed, for example when the report had
    // nothing to show.
    return testing_support::previewOf(source, layout, messages, "Desea una vista previa del reporte ?")
        .value_or(rt::report::Document{});
}

std::string pdfText(const rt::report::Document& pages, const fs::path& pdf) {
    std::string error;
    // Failures come back as text in angle brackets rather than as exceptions, so a test's search
    // fails with the reason in its message.
    if (!rt::report::writePdf(pages, pdf, &error)) return "<no pdf: " + error + ">";
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    // Waits up to 20 seconds. "-layout" keeps the placed columns, and "-" sends the text to
    // standard output.
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return "<pdftotext failed>";
    return p.readAllStandardOutput().toStdString();
}

void expectGolden(const std::string& name, const std::string& actual) {
    const fs::path golden = fs::path(TARVIO_SOURCE_DIR) / "tests/matriz/golden" / name;
    // With UPDATE_GOLDEN set, the listing is written from `actual` and then read back, so that
    // comparison always passes.
    if (std::getenv("UPDATE_GOLDEN")) {
        fs::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << actual;
    }
    std::ifstream in(golden, std::ios::binary);
    // A missing golden file stops the test and names the path it expected.
    ASSERT_TRUE(in) << golden;
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(actual, expected);
}

}  // namespace helptexts_test
