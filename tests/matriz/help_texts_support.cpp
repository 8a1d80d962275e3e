#include "help_texts_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "companions/global/logon.h"
#include "records/users.h"
#include "runtime/report/render.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "shared/reports/display_strings.h"

#include <QProcess>

namespace helptexts_test {

namespace fs = std::filesystem;

void logOn(const std::string& name, short door) {
    const auto& U = rec::User_();
    const auto& A = rec::Access_();
    auto& users = rt::fileOf(U);
    auto& access = rt::fileOf(A);
    sh::OpenFiles open{&users, &access};
    if (users.records() == 0) {
        short no = 1;
        for (const char* user : {"EDITOR", "LECTOR"}) {
            users.rec().clear();
            users.rec().set(U.NO, no);
            users.rec().set(U.LNAME, user);
            ASSERT_EQ(users.add(), 0);
            ++no;
        }
        access.rec().set(A.USERNO, 1);
        access.rec().set(A.DOORNO, door);
        ASSERT_EQ(access.add(), 0);
    }
    glo::setCredentialsPrompt([name](const std::string&) { return glo::Credentials{name, ""}; });
    Logon_();
}

QuestionSession::QuestionSession(const sh::browse::FormDecl& decl) : form_(decl) {
    if (!form_.open()) return;
    form_.windowOpened();
    opened(form_);
}

namespace {
struct KeptOutput : sh::ReportOutput {
    rt::report::Document pages;
    int preview(const rt::report::Document& p, int&) override {
        pages = p;
        return 2;
    }
    void print(const rt::report::Document&, int) override { ADD_FAILURE() << "printed"; }
};
}  // namespace

rt::report::Document previewed(sh::ReportSource& source, rt::report::BandLayout& layout,
                               rt::ScriptedMessages& messages) {
    KeptOutput output;
    messages.answer(rt::ButtonYes);
    sh::ReportRun run(source, layout, output, messages,
                      sh::loadDisplayStrings("NOSUCH.INI", "", "Vista Previa", "Desea una vista previa del reporte ?"));
    if (!run.start()) return {};
    run.windowOpened();
    while (!run.readingEnded()) run.tick();
    run.finish();
    return output.pages;
}

std::string pdfText(const rt::report::Document& pages, const fs::path& pdf) {
    std::string error;
    if (!rt::report::writePdf(pages, pdf, &error)) return "<no pdf: " + error + ">";
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return "<pdftotext failed>";
    return p.readAllStandardOutput().toStdString();
}

void expectGolden(const std::string& name, const std::string& actual) {
    const fs::path golden = fs::path(TARVIO_SOURCE_DIR) / "tests/matriz/golden" / name;
    if (std::getenv("UPDATE_GOLDEN")) {
        fs::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << actual;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(actual, expected);
}

}  // namespace helptexts_test
