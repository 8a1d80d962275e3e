// The chamber's network as the installation keeps it: the window a clerk enters it in
// writes tarvio.ini's [RedPami] in the form the exchange file declares, keeps every other
// entry of the file, and never touches a data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "factura/pami_file/network_settings.h"
#include "records/globals.h"
#include "runtime/ini/installation_settings.h"
#include "shared/browse/field_text.h"
#include "shared/browse/form_logic.h"
#include "support/station.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using factura::pami_file::Network;
using testing_support::readFile;
using testing_support::writeFile;

// Each test points the installation's settings at a tarvio.ini inside a fresh station folder and
// puts the previous path back afterwards, so no test reads or writes the installation's own file.
class NetworkSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // The path in force is saved before it is replaced, so TearDown can restore it even after
        // a test fails partway.
        kept = rt::ini::installationSettings();
        settings = station.folder() / "programa" / "tarvio.ini";
        // Only the programa folder is made, because the window writes the file inside it. The file
        // itself starts absent, which is the new-installation case.
        fs::create_directories(settings.parent_path());
        rt::ini::setInstallationSettings(settings);
    }
    void TearDown() override {
        rt::ini::setInstallationSettings(kept);
        // GlobalRequest and GlobalResponse are shared by the whole process; zeroing them keeps one
        // test's change request from reaching the next.
        GlobalRequest = GlobalResponse = 0;
    }

    // The window as the menu opens it, the user typing `typed` (empty: nothing) and pressing "Aceptar".
    long accept(const Network& typed) {
        // The record is first filled from the installed settings, as the menu fills it, so the
        // window opens on what the file holds; the typed values then replace every field.
        const auto& R = factura::pami_file::networkRecord();
        rt::Record& rec = rt::fileOf(R).rec();
        factura::pami_file::networkIntoRecord(factura::pami_file::installedNetwork(), rec);
        // ChangeRecord is set before the form opens, as the menu sets it, and TearDown clears it
        // again.
        GlobalRequest = glo::ChangeRecord;
        sh::browse::FormLogic form(factura::pami_file::networkForm());
        EXPECT_TRUE(form.open());
        // windowOpened runs before anything is typed, in the order a real window sees, so whatever
        // it does on opening cannot replace the typed values.
        form.windowOpened();
        form.record().set(R.CUIT, typed.cuit);
        form.record().set(R.SIGLA, typed.sigla);
        form.record().set(R.NOMBRE, typed.nombre);
        form.record().set(R.DOMICILIO, typed.domicilio);
        form.record().set(R.TELEFONO, typed.telefono);
        form.accept();
        // stayed records whether accepting left the window open, which the refusal tests require.
        // The returned response is glo::RequestCompleted only when the save went through.
        stayed = !form.wantsClose();
        return form.response();
    }

    testing_support::Station station;
    fs::path kept;
    fs::path settings;
    bool stayed = false;
};

// Each case removes the file, writes the earlier text if there is one, accepts, and compares the
// whole file. Values are trimmed, the name is upper-cased, and the address keeps its case. In the
// second case the lines stay CRLF, the comment and other sections stay, sigla and cuit are
// rewritten where they stood with their quotes and spaces gone, and the three missing keys are
// added before [archivos].
TEST_F(NetworkSettings, TheWindowWritesTheFileFormAndKeepsTheRestOfTheSettings) {
    struct Case {
        const char* name;
        const char* before;  // the settings file; nullptr: none yet
        // Numbers short of digits are padded on the left. The ten-digit CUIT 2012345678 becomes
        // 02012345678, written 02-01234567-8.
        Network typed;       // as the entries store it: the CUIT and telephone as digits
        const char* after;
    } cases[] = {
        {"a new installation", nullptr, {"30712345679", "RDC", "red de diálisis del centro", "San Martín 12", "03514567890"},
         "[RedPami]\ncuit=30-71234567-9\nsigla=RDC\nnombre=RED DE DIÁLISIS DEL CENTRO\ndomicilio=San Martín 12\n"
         "telefono=035-14567890\n"},
        {"other sections and comments stay; old values are replaced in place",
         "; instalación\r\n[bkonline]\r\nftp_user=x\r\n[RedPami]\r\nsigla=\"VIEJA\"\r\ncuit = 20-1-1\r\n[archivos]\r\n"
         "maximo_mb=300\r\n",
         {"20111111112", "  RD", "RED NUEVA  ", "  Colón 1", "01112345678"},
         "; instalación\r\n[bkonline]\r\nftp_user=x\r\n[RedPami]\r\nsigla=RD\r\ncuit=20-11111111-2\r\nnombre=RED NUEVA\r\n"
         "domicilio=Colón 1\r\ntelefono=011-12345678\r\n[archivos]\r\nmaximo_mb=300\r\n"},
        // The entries take digits only; fewer fill from the left, as the picture shows them.
        {"short numbers as shown", nullptr, {"2012345678", "R", "R", "D", "3514567890"},
         "[RedPami]\ncuit=02-01234567-8\nsigla=R\nnombre=R\ndomicilio=D\ntelefono=035-14567890\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(settings);
        if (c.before) writeFile(settings, c.before);
        EXPECT_EQ(accept(c.typed), glo::RequestCompleted);
        EXPECT_EQ(readFile(settings), c.after);
        // After each write the installed network reads back complete, so what was written is also
        // what the reader accepts.
        EXPECT_TRUE(factura::pami_file::installedNetwork().complete());
    }
    // No message is shown in any case, because a successful save is silent.
    EXPECT_TRUE(station.messages().shown().empty());
    // The record's file stays closed: the record only carries the values through the window, and
    // nothing is stored in a data folder.
    EXPECT_FALSE(rt::fileOf(factura::pami_file::networkRecord()).isOpen()) << "no data folder holds the network";
}

// Typed into the window's entries: a group short of digits is refused where it is typed,
// never shifted into the group before ("387-4221100" used to be written 038-74221100).
TEST_F(NetworkSettings, ATelephoneOrCuitTypedWithAShortGroupIsRefusedNotShifted) {
    // Each case writes a known network into the file, loads it into the record, and types one
    // value through the field's picture. storeText returns whether the entry took the text. A
    // refused text leaves the old value, so accepting still completes and the file keeps its
    // previous line; a taken text replaces that line.
    const auto& R = factura::pami_file::networkRecord();
    const auto& form = factura::pami_file::networkForm();
    const struct {
        rt::Fld field;
        const char* typed;
        bool taken;
        const char* written;  // the file's line afterwards
    } cases[] = {
        {R.TELEFONO, "387-4221100", false, "telefono=011-12345678"},
        {R.TELEFONO, "0387-4221100", false, "telefono=011-12345678"},
        {R.TELEFONO, "038-74221100", true, "telefono=038-74221100"},
        {R.CUIT, "30-7123456-79", false, "cuit=30-71234567-9"},
        {R.CUIT, "30-71234568-1", true, "cuit=30-71234568-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        writeFile(settings, "[RedPami]\ncuit=30-71234567-9\nsigla=R\nnombre=R\ndomicilio=D\ntelefono=011-12345678\n");
        factura::pami_file::networkIntoRecord(factura::pami_file::installedNetwork(), rt::fileOf(R).rec());
        GlobalRequest = glo::ChangeRecord;
        sh::browse::FormLogic window(form);
        ASSERT_TRUE(window.open());
        window.windowOpened();
        // The telephone is written in groups of three and eight digits. "387-4221100" has a
        // seven-digit second group and "0387-4221100" a four-digit first group, so both are
        // refused; "038-74221100" is taken. "30-7123456-79" has a seven-digit middle group and is
        // refused the same way.
        EXPECT_EQ(sh::browse::storeText(window.record(), c.field, form[c.field].picture, c.typed), c.taken);
        window.accept();
        EXPECT_EQ(window.response(), glo::RequestCompleted);
        // Searching for the line together with its newline stops a longer value from matching by
        // its prefix alone.
        EXPECT_NE(readFile(settings).find(std::string(c.written) + "\n"), std::string::npos) << readFile(settings);
    }
}

TEST_F(NetworkSettings, TheWindowShowsWhatTheFileHoldsAndSavesNothingUnchanged) {
    const std::string text = "[RedPami]\ncuit=30-71234567-9\nsigla=RDC\nnombre=RED\ndomicilio=Calle 1\ntelefono=035-14567890\n";
    writeFile(settings, text);
    const auto& R = factura::pami_file::networkRecord();
    rt::Record& rec = rt::fileOf(R).rec();
    factura::pami_file::networkIntoRecord(factura::pami_file::installedNetwork(), rec);
    // The record holds the CUIT and the telephone as digits only, without the file's dashes;
    // networkOfRecord puts the groups back for the Network.
    EXPECT_EQ(rec.getString(R.CUIT), "30712345679");
    EXPECT_EQ(rec.getString(R.TELEFONO), "03514567890");
    const Network shown = factura::pami_file::networkOfRecord(rec);
    EXPECT_EQ(shown.cuit, "30-71234567-9");
    EXPECT_EQ(shown.telefono, "035-14567890");
    EXPECT_EQ(shown.nombre, "RED");
    // The modification time is taken before identical values are accepted. Unchanged text together
    // with an unchanged time shows that the file was not rewritten at all.
    const auto written = fs::last_write_time(settings);
    EXPECT_EQ(accept({"30712345679", "RDC", "RED", "Calle 1", "03514567890"}), glo::RequestCompleted);
    EXPECT_EQ(readFile(settings), text);
    EXPECT_EQ(fs::last_write_time(settings), written);
}

TEST_F(NetworkSettings, AValueMissingOrAFileThatCannotBeWrittenKeepsTheWindowOpen) {
    const Network whole{"30712345679", "RDC", "RED", "Calle 1", "03514567890"};
    struct Case {
        const char* name;
        Network typed;
        bool unwritable;
        const char* message;
    } cases[] = {
        {"no CUIT", {"", "RDC", "RED", "Calle 1", "03514567890"}, false, "Ingrese la CUIT de la Red de Diálisis."},
        {"no telephone", {"30712345679", "RDC", "RED", "Calle 1", ""}, false,
         "Ingrese el teléfono de la Red de Diálisis."},
        {"blank sigla", {"30712345679", "   ", "RED", "Calle 1", "03514567890"}, false,
         "Ingrese la sigla de la Red de Diálisis."},
        {"a folder where the file goes", whole, true, "No se pudo guardar la configuración en "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all also clears the directory that the unwritable case leaves at the file's path.
        fs::remove_all(settings);
        // A directory where the file should be makes the write fail while every value is present,
        // so only the save error can appear.
        if (c.unwritable) fs::create_directories(settings);
        const auto before = station.messages().shown().size();
        EXPECT_NE(accept(c.typed), glo::RequestCompleted);
        EXPECT_TRUE(stayed) << "what was typed is not lost";
        // Each refusal shows exactly one message. The save error goes on with the path after its
        // fixed text, so all messages are checked by their start.
        ASSERT_EQ(station.messages().shown().size(), before + 1);
        EXPECT_EQ(station.messages().last().text.rfind(c.message, 0), 0u) << station.messages().last().text;
        if (!c.unwritable) {
            // A refused value writes nothing, so no settings file appears.
            EXPECT_FALSE(fs::exists(settings));
        }
    }
}

// networkMissing names each empty value by its label, here Sigla and Domicilio in the struct's
// order. It also says the invoice is kept and where the values are entered.
TEST(Network, TheMissingMessageNamesTheValuesAndWhereTheyAreEntered) {
    Network n{"30-71234567-9", "", "RED", "", "035-14567890"};
    EXPECT_FALSE(n.complete());
    EXPECT_EQ(factura::pami_file::networkMissing(n),
              "No se han configurado los datos de la Red de Diálisis (falta: Sigla, Domicilio): no se generó el "
              "Archivo de Emulación.|La factura se conserva: complete los datos y genere el archivo con 'Generar "
              "SOLO archivo de Pre-Emulación'.|Se ingresa en: Generales / 6. Utilidades / 6.15 Red de Diálisis PAMI");
}

}  // namespace
