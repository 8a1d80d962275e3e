// The exchange file of a small type-7 invoice, byte for byte, and what a run that finds a
// problem shows and leaves behind.
#include <gtest/gtest.h>

#include <algorithm>

#include <QString>

#include "factura/pami_file/exchange_values.h"
#include "pami_folder.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/pacientes.h"
#include "records/pract_indicadas_op.h"
#include "records/profesionales.h"
#include "records/provlab.h"
#include "runtime/values/date.h"

namespace {

using namespace pami_testing;
using factura::pami_file::Emulated;
using Lines = std::vector<std::string>;

const auto& PRA = rec::PractIndicadasOP();
const auto& FAC1 = rec::FacCue();
const auto& PAC = rec::Pacientes();

// In the expected lines the fourteen-digit number appears as 150023456789 and the thirteen-digit
// one as 015002345678.
constexpr long long kPerez = 15002345678901;  // 14 digits
constexpr long long kGomez = 1500234567890;   // 13 digits

// A dialysis patient with a module order and a transport line, and an acute patient whose
// order carries two attention dates.
class EmulationFile : public PamiFolder {
protected:
    // The first patient has an extra kind-3 line with key "12.5" and 10 sessions. The second
    // patient is type 3 with an acute order, and each of its two dates gives a block of its own.
    void twoPatients() {
        patient(kPerez, "PEREZ, JUAN");
        line(kPerez, "PEREZ, JUAN");
        line(kPerez, "PEREZ, JUAN", 3, [](rt::Record& r) {
            r.set(FAC1.CLAVE, "12.5");
            r.set(FAC1.SESIONES, 10);
        });
        order(kPerez, {1001, {PRA.MODULOTIPO1}});
        report(kPerez);
        patient(kGomez, "GOMEZ, ANA", [](rt::Record& r) {
            r.set(PAC.TIPOPACIENTE, 3);
            r.set(PAC.TIPODOC, 1);
            r.set(PAC.NRODOCUMENTO, "5123456");
            r.set(PAC.ESTADOCIVIL, 1);
            r.set(PAC.NACIONALIDAD, 2);
            r.set(PAC.DOMICILIO, "ALEM - 50");
            r.set(PAC.FECHANACIMIENTO, rt::date(1948, 11, 30));
            r.set(PAC.FECHAINGRESO, rt::date(2024, 3, 4));
            r.set(PAC.SEXO, 2);
        });
        line(kGomez, "GOMEZ, ANA");
        order(kGomez, {2002, {PRA.AGUDO}, {rt::date(2024, 3, 5), rt::date(2024, 3, 19)}});
    }
};

const Lines kBeneficio = {";;;150023456789;;;1;01/08/2019", ";;;015002345678;;;1;04/03/2024"};
const Lines kAfiliado = {
    "PEREZ, JUAN;DNI;12345678;2;1;;SAN JUAN                      ;123  ;;;;;10/02/1950;M;;;150023456789;01;;;;;;;;",
    "GOMEZ, ANA;LE;5123456;1;3;;ALEM                          ; 50  ;;;;;30/11/1948;F;;;015002345678;90;;;;;;;;"};

// The attention date appears both in the block's head line and in its practice line.
Lines acuteBlock(const char* date) {
    const std::string d(date);
    return {"AMBULATORIO",
            "30-99999999-7;;MN 45123;0;0;0;01;0;" + d + ";;;2;;;015002345678;90",
            "REL_DIAGNOSTICOSXAMBULATORIO",
            ";;;0;1;Y84.1;1",
            "REL_PRACTICASREALIZADASXAMBULATORIO",
            ";;;0;1;270230;" + d + " 00:00;1;2;2002",
            "FIN AMBULATORIO"};
}

// There are ten practice lines, each dated 31/03/2024 and ending with order 1001.
Lines perezBlock() {
    Lines b = {"AMBULATORIO",
               "30-99999999-7;;MN 45123;0;0;0;01;0;31/03/2024;;;2;;;150023456789;01",
               "REL_DIAGNOSTICOSXAMBULATORIO",
               ";;;0;1;Y84.1;1",
               "REL_PRACTICASREALIZADASXAMBULATORIO"};
    for (const char* code : {"270204;31/03/2024 00:00;12", "270208;31/03/2024 00:00;1", "270222;31/03/2024 00:00;250",
                             "270302;31/03/2024 00:00;1", "270304;31/03/2024 00:00;1", "270307;31/03/2024 00:00;1",
                             "270309;31/03/2024 00:00;1", "270313;31/03/2024 00:00;1", "270315;31/03/2024 00:00;1",
                             "270317;31/03/2024 00:00;1"})
        b.push_back(std::string(";;;0;1;") + code + ";2;1001");
    b.push_back("FIN AMBULATORIO");
    return b;
}

// Joins the lines with CRLF and converts them to Latin-1, the byte form the file must match
// exactly.
std::string asFile(const Lines& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return QString::fromStdString(text).toLatin1().toStdString();
}

// emulatedOps is 2 even though three blocks are written, because the acute order gives one block
// for each date.
TEST_F(EmulationFile, TwoPatientsMakeTheFileThePeerReadsByteForByte) {
    twoPatients();
    const auto result = run();
    EXPECT_EQ(texts(), Lines{});
    EXPECT_EQ(result.outcome, Emulated::Done);
    EXPECT_EQ(result.emulatedOps, 2);
    Lines expected = headerSections(kBeneficio, kAfiliado);
    for (const Lines& block : {perezBlock(), acuteBlock("05/03/2024"), acuteBlock("19/03/2024")})
        expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(fileLines(), expected);
    EXPECT_EQ(fileBytes(), asFile(expected));
    EXPECT_EQ(exchangeFiles(), Lines{"DatFact.txt"});
}

TEST_F(EmulationFile, AccentedLettersAreWrittenAsSingleBytes) {
    patient(kPerez, "PEÑA, JOSÉ", [](rt::Record& r) { r.set(PAC.DOMICILIO, "CÓRDOBA-9"); });
    line(kPerez, "PEÑA, JOSÉ", 0, [](rt::Record& r) { r.set(FAC1.SITUACIONOP, 9); });
    ASSERT_EQ(run().outcome, Emulated::Done) << ::testing::PrintToString(texts());
    const std::string bytes = fileBytes();
    // The literal is split after \xD1 so that the hex escape ends there and does not take in the
    // letter A.
    EXPECT_NE(bytes.find("PE\xD1" "A, JOS\xC9;DNI"), std::string::npos);
    EXPECT_NE(bytes.find("C\xD3RDOBA"), std::string::npos);
}

// The only line is kind 3, with no patient or order, so BENEFICIO and AFILIADO have no rows and no
// block follows.
TEST_F(EmulationFile, AnInvoiceWithoutModuleLinesGivesTheHeaderSectionsAlone) {
    line(kPerez, "PEREZ, JUAN", 3);
    const auto result = run();
    EXPECT_EQ(result.outcome, Emulated::Done);
    EXPECT_EQ(result.emulatedOps, 0);
    EXPECT_EQ(fileLines(), headerSections({}, {}));
}

// With coverage 2728 the head line ends with the maintenance key after the short name. Its date is
// today's, so the expected text is built at run time.
TEST_F(EmulationFile, ThePncInvoiceEndsItsHeadWithTheMaintenanceKey) {
    ASSERT_EQ(run(2728).outcome, Emulated::Done);
    EXPECT_EQ(fileLines().at(1),
              "30-71234567-8;;" + factura::pami_file::dateForm(rt::today()) +
                  ";03-24;CENTRO DE DIALISIS DEL SUR;1;CDS SUR;4477");
}

// A letter keeps the patient out of BENEFICIO and AFILIADO but not out of the blocks; an OP
// situation the writers do not know keeps him out of the blocks only.
TEST_F(EmulationFile, TheLetterAndTheOpSituationChooseTheSections) {
    const struct {
        const char* letter;
        int situation;
        bool listed;
        bool blocks;
    } cases[] = {{"", 0, true, true}, {"A", 0, false, true}, {"", 4, true, false}, {"A", 7, false, false}};
    // Each case erases the lines, patients and orders. Reports are not erased, so one is added
    // only the first time.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + " " + std::to_string(c.situation));
        auto& lines = file(FAC1);
        lines.setOrder();
        while (lines.next() == 0) ASSERT_EQ(lines.erase(), 0);
        for (const rt::FileDef* def : std::vector<const rt::FileDef*>{&PAC, &PRA}) {
            auto& f = file(*def);
            f.setOrder();
            while (f.next() == 0) ASSERT_EQ(f.erase(), 0);
        }
        patient(kPerez, "PEREZ, JUAN", [&](rt::Record& r) { r.set(PAC.LETRA, c.letter); });
        line(kPerez, "PEREZ, JUAN", 0, [&](rt::Record& r) {
            r.set(FAC1.LETRA, c.letter);
            r.set(FAC1.SITUACIONOP, c.situation);
        });
        order(kPerez, {1001, {PRA.MODULOTIPO1}, {}, 0, 0, 0, c.letter});
        if (file(rec::ProvLab()).records() == 0) report(kPerez);
        const auto result = run();
        ASSERT_EQ(result.outcome, Emulated::Done) << ::testing::PrintToString(texts());
        const Lines all = fileLines();
        const auto at = [&](const char* title) { return std::find(all.begin(), all.end(), title) - all.begin(); };
        // Adjacent section titles are 2 apart when one row lies between them and 1 apart when the
        // section is empty.
        EXPECT_EQ(at("AFILIADO") - at("BENEFICIO"), c.listed ? 2 : 1);
        EXPECT_EQ(at("PRESTACIONES") - at("AFILIADO"), c.listed ? 2 : 1);
        // find returns the end when there is no AMBULATORIO title, so the index then equals the
        // size.
        EXPECT_EQ(at("AMBULATORIO") < long(all.size()), c.blocks);
        EXPECT_EQ(result.emulatedOps, c.blocks ? 1 : 0);
    }
}

}  // namespace
