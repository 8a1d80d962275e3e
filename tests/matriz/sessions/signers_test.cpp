// The signers: F2 marks and unmarks for a user with the right and for no one else, and a
// signature picture is always a checked copy inside the data folder.
#include <fstream>

#include "../help_texts_support.h"
#include "../masters_support.h"
#include "matriz/sessions/signature_files.h"
#include "matriz/sessions/signers.h"
#include "printout_fixture.h"
#include "records/firmantes_planillas.h"
#include "shared/browse/browse_logic.h"
#include "shared/files/checkopen.h"

namespace sessions_test {
namespace {

namespace signers = matriz::sessions::signers;
using matriz::sessions::signaturePicture;

// Uses the PrintoutStation world, including its managed signature, and adds helpers for the signer
// file.
class SignersTest : public PrintoutStation {
protected:
    // Writes through the file's own buffer, which is cleared first so each signer starts empty.
    void addSigner(const char* name, int mark) {
        const auto& FIR = rec::FirmantesPlanillas();
        rt::DataFile& f = st.file(FIR);
        sh::OpenFiles held{&f};
        f.rec().clear();
        f.rec().set(FIR.NOMBRE, name);
        f.rec().set(FIR.ES, 1);
        f.rec().set(FIR.CHECK, mark);
        ASSERT_EQ(f.add(), 0);
    }
    // Reads the CHECK mark of every signer in the order setOrder gives.
    std::vector<long> marks() {
        const auto& FIR = rec::FirmantesPlanillas();
        rt::DataFile& f = st.file(FIR);
        sh::OpenFiles held{&f};
        rt::FileCursor c(f);
        c.setOrder();
        std::vector<long> out;
        while (c.next() == 0) out.push_back(c.rec().getLong(FIR.CHECK));
        return out;
    }
    // F2 on the first row of the signer list.
    void pressF2() {
        // GlobalRequest is cleared so a value left from an earlier list does not apply.
        GlobalRequest = 0;
        sh::browse::BrowseLogic list(signers::list());
        list.open();
        list.resized(10);
        list.windowOpened();
        list.pressFunctionKey(2);
    }
};

TEST_F(SignersTest, F2FlipsTheMarkOnlyForAUserWithTheRight) {
    // With no signers, F2 has no row to act on and must not fail.
    pressF2();  // an empty list: nothing
    addSigner("DRA. GUTIERREZ", 0);
    helptexts_test::logOn("EDITOR", 6);
    pressF2();
    EXPECT_EQ(marks(), (std::vector<long>{1}));
    pressF2();
    EXPECT_EQ(marks(), (std::vector<long>{0}));
    // Logging on as LECTOR replaces EDITOR, and the check shows that this user's F2 leaves the
    // mark as it was.
    helptexts_test::logOn("LECTOR", 6);
    pressF2();
    EXPECT_EQ(marks(), (std::vector<long>{0})) << "refused: the mark stays";
}

TEST_F(SignersTest, APickedOrTypedPictureBecomesACheckedCopyInTheDataFolder) {
    // A picked path far longer than 79 characters is taken whole.
    const auto deep = st.folder().parent_path() / (st.folder().filename().string() + "-" + std::string(90, 'x'));
    std::filesystem::create_directories(deep);
    const auto picked = deep / "firma del medico.jpg";
    std::filesystem::copy_file(signatureJpeg(), picked);
    ASSERT_GT(picked.string().size(), 79u);
    std::string path = picked.string();
    signers::takeSignature(path);
    // The picked path is replaced by a copy under FIRMAS with a generated name.
    EXPECT_EQ(path, "FIRMAS/F000002.jpg") << "a copy of its own";
    EXPECT_FALSE(signaturePicture(path).empty());
    // Taking a name that is already managed leaves it unchanged.
    signers::takeSignature(path);
    EXPECT_EQ(path, "FIRMAS/F000002.jpg") << "a managed copy stays as it is";

    const auto text = deep / "notas.jpg";
    // The .jpg extension alone is not enough: text content is refused and the path is emptied.
    std::ofstream(text) << "no es una imagen";
    path = text.string();
    signers::takeSignature(path);
    EXPECT_EQ(path, "");
    EXPECT_EQ(st.messages().last().text, "El archivo de firma debe ser una imagen JPG/JPEG");

    const auto big = deep / "grande.jpg";
    {
        std::ofstream out(big, std::ios::binary);
        // The file starts with JPEG bytes but is three bytes over kSignatureMaxBytes, so the size
        // check refuses it.
        out << "\xFF\xD8\xFF" << std::string(matriz::sessions::kSignatureMaxBytes, 'x');
    }
    path = big.string();
    signers::takeSignature(path);
    EXPECT_EQ(path, "");
    EXPECT_EQ(st.messages().last().text, "El archivo de firma supera el tamaño permitido");
    // The folder lies outside the data folder, so the test removes it itself.
    std::filesystem::remove_all(deep);
}

TEST_F(SignersTest, OnlyNamesInsideTheSignatureFolderAreShown) {
    // Each of these is refused: empty, absolute, escaping through "..", starting above the folder,
    // missing inside FIRMAS, or in Windows form.
    for (const char* stored : {"", "/etc/hostname", "FIRMAS/../tarvio.db", "../FIRMAS/F000001.jpg", "FIRMAS/NOHAY.jpg",
                               "C:\\FIRMAS\\F000001.jpg"})
        EXPECT_TRUE(signaturePicture(stored).empty()) << stored;
    EXPECT_FALSE(signaturePicture(managedSignature).empty());
    // A full path that lies inside the data folder is accepted as well.
    EXPECT_FALSE(signaturePicture((st.folder() / managedSignature).string()).empty()) << "its full path as well";
}

}  // namespace
}  // namespace sessions_test
