// Signature pictures: only a JPEG of at most 1 MB is taken, as a copy inside the data
// folder; a name from the shared data stands for a file only inside that folder.
#include <gtest/gtest.h>

#include <fstream>

#include "../masters_support.h"
#include "matriz/sessions/sheets.h"
#include "matriz/sessions/signature_files.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "sheets_fixture.h"

namespace {

using namespace matriz::sessions;

class Signatures : public sessions_test::Sheets {
protected:
    std::filesystem::path write(const std::string& name, std::string bytes) {
        const auto p = st.folder() / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "firma";
};

TEST_F(Signatures, AJpegIsCopiedIntoTheDataFolderAndAnythingElseRefused) {
    const StoredSignature ok = storeSignature(write("firma.jpg", jpeg));
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.name.rfind("Firmas/F", 0), 0u);
    const auto file = signatureFile(ok.name);
    ASSERT_TRUE(file);
    EXPECT_TRUE(std::filesystem::exists(*file));
    EXPECT_EQ(file->parent_path(), st.folder() / "Firmas");

    EXPECT_EQ(storeSignature(write("texto.jpg", "no soy una imagen")).error, kSignatureRefused);
    EXPECT_EQ(storeSignature(write("grande.jpg", jpeg + std::string(kSignatureMaxBytes, 'x'))).error,
              kSignatureRefused);
    EXPECT_EQ(storeSignature(st.folder() / "no-existe.jpg").error, kSignatureRefused);
}

TEST_F(Signatures, ANameOutsideTheFolderStandsForNoFile) {
    for (const char* name : {"", "C:\\Firmas\\a.jpg", "/etc/passwd", "Firmas/../Pacientes.tps", "Firmas/sub/a.jpg",
                             "Firmas/..", "../Firmas/a.jpg", "Firmas/"})
        EXPECT_FALSE(signatureFile(name)) << name;
    EXPECT_EQ(*signatureFile("Firmas/Fabc.jpg   "), st.folder() / "Firmas" / "Fabc.jpg");
}

TEST_F(Signatures, TheSheetFormsFileButtonKeepsTheCopysNameOrSaysWhyNot) {
    EXPECT_EQ(st.file(rec::Numerador()).create(), 0);
    EXPECT_EQ(st.file(rec::Mutuales()).create(), 0);
    std::filesystem::path chosen = write("firma.jpg", jpeg);
    setSignatureChooser([&] { return std::optional<std::filesystem::path>(chosen); });
    GlobalRequest = glo::InsertRecord;
    masters_test::FormSession s(form());
    const auto& decl = form();
    int button = -1;
    for (int i = 0; i < int(decl.fields.size()); ++i)
        if (decl.fields[i].control == sh::browse::Control::Button) button = i;
    ASSERT_GE(button, 0);
    s.logic().fieldAccepted(button);
    const std::string kept = s.record().getString(rec::PacSesiones().PATHFIRMA);
    EXPECT_EQ(kept.rfind("Firmas/F", 0), 0u);

    chosen = write("otro.txt", "texto");
    s.logic().fieldAccepted(button);
    EXPECT_EQ(st.messages().last().text, kSignatureRefused);
    EXPECT_EQ(s.record().getString(rec::PacSesiones().PATHFIRMA), kept) << "the picture stays";
    setSignatureChooser({});
}

}  // namespace
