// The sheet form's signature button: the picture is kept as a checked copy in the data
// folder's signature folder, a refused file says why and changes nothing.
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

// Besides the Sheets files, it creates Numerador and Mutuales before the sheet form is used.
class SheetSignature : public sessions_test::Sheets {
protected:
    SheetSignature() {
        EXPECT_EQ(st.file(rec::Numerador()).create(), 0);
        EXPECT_EQ(st.file(rec::Mutuales()).create(), 0);
    }
    // The chooser lambda captures the test's local chosen by reference, so it is cleared before
    // that local is gone.
    ~SheetSignature() override { chooseSheetSignature() = nullptr; }
    std::string write(const std::string& name, const std::string& bytes) {
        const auto p = st.folder() / name;
        // Writes in binary mode so the bytes land exactly as given.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
};

TEST_F(SheetSignature, TheFileButtonKeepsACheckedCopyOrSaysWhyNot) {
    // The content starts with the JPEG start bytes, so it passes the image check.
    std::string chosen = write("firma.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "firma");
    chooseSheetSignature() = [&] { return chosen; };
    GlobalRequest = glo::InsertRecord;
    masters_test::FormSession s(form());
    const auto& fields = form().fields;
    int button = -1;
    // If several button controls exist, the last one wins.
    for (int i = 0; i < int(fields.size()); ++i)
        if (fields[i].control == sh::browse::Control::Button) button = i;
    ASSERT_GE(button, 0);
    s.logic().fieldAccepted(button);
    const std::string kept = s.record().getString(rec::PacSesiones().PATHFIRMA);
    // rfind at position 0 tests whether the kept name starts with the signature folder.
    EXPECT_EQ(kept.rfind(std::string(kSignatureFolder) + "/", 0), 0u) << kept;
    EXPECT_EQ(signaturePicture(kept).parent_path().filename(), kSignatureFolder);

    // The lambda reads chosen by reference, so the next press offers this non-JPEG file.
    chosen = write("otro.jpg", "texto");
    s.logic().fieldAccepted(button);
    EXPECT_EQ(st.messages().last().text, "El archivo de firma debe ser una imagen JPG/JPEG");
    EXPECT_EQ(s.record().getString(rec::PacSesiones().PATHFIRMA), kept) << "the picture stays";
}

}  // namespace
