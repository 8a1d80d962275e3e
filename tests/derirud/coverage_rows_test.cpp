// What the update's rows do to the coverages, their notes and their history: one folder
// with a coverage for every case, one run, then every case checked.
#include <gtest/gtest.h>

#include <set>

#include "corrector_fixture.h"
#include "derirud/corrections.h"
#include "derirud/tables/routines.h"
#include "records/mut_historicos.h"
#include "records/mutuales.h"
#include "records/mutuales_datos.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"

namespace {

using namespace derirud_test;
using dr::CorrectorEnd;

// The expected notes for both 52 and 54, compared whole.
const std::string N13 =
    "LÍMITE DE FACTURACIÓN IGUAL VALOR MÓDULO ////// TRASLADOS LIMITE DE SESIONES: 13 ////// AGUDOS: La cobertura "
    "abona hasta 15 sesiones(MAXIMO). Las 5 primeras sesiones al valor de la sesión de HD aguda, las restantes al "
    "valor de HD común";

// Counts UTF-8 characters by skipping continuation bytes, those whose top two bits are 10. For
// example, "Í" is two bytes but counts once. Lengths in Notes are in characters, so the byte size
// would overcount the accented texts.
std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// The one-string constructor fills only `text` and leaves `length` at 0. The other fills only
// `length` and `begins`. The check loop picks its checks by testing `text` for presence and
// `length` for being non-zero.
struct Notes {
    Notes(std::string whole) : text(std::move(whole)) {}
    Notes(std::size_t chars, std::string start) : length(chars), begins(std::move(start)) {}
    std::optional<std::string> text;  // the whole text expected
    std::size_t length = 0;           // or its length in characters, for the long texts
    std::string begins;               // and how it begins
};

struct Case {
    short code;
    // Seeding writes only the fields listed here, and only when the value is present.
    std::optional<Values> before;  // nothing: no coverage before
    // Notes written before the run, independently of `before`. Case 5703 gets old notes of 3000
    // characters.
    std::optional<std::string> notesBefore;
    std::optional<Values> after;      // nothing: no coverage after
    std::optional<Notes> notesAfter;  // nothing: no notes after
};

using CoverageRows = CorrectorFolder;

// Every case is seeded first, then a single run applies the update to all of them, so the cases
// share one update and can affect each other.
TEST_F(CoverageRows, ChangeTheCoveragesAsTheTablesSay) {
    const auto& M = rec::Mutuales();
    const std::vector<Case> cases = {
        // Existing: only amounts, range, notes and date change; absent: added whole.
        {26,
         Values{{M.NOMBRE, "OSECAC VIEJA"},
                {M.TIPOFACTURACION, "3"},
                {M.LARGOAFILIADO, "5"},
                {M.PICTUREAFILIADO, "#####"},
                {M.VALORSESIONHT, "99"},
                {M.NOTAEXTENDIDA, "vieja"}},
         std::nullopt,
         Values{{M.NOMBRE, "OSECAC VIEJA"},
                {M.TIPOFACTURACION, "3"},
                {M.LARGOAFILIADO, "5"},
                {M.PICTUREAFILIADO, "#####"},
                {M.IMPORTECAPITA, "3637230.40"},
                {M.VALORSESIONHT, "0"},
                {M.RANGODESDE, "12"},
                {M.RANGOHASTA, "14"},
                {M.ADICIONALMAYOR, "30"},
                {M.NOTAEXTENDIDA, ""},
                {M.VIGENCIADESDE, "82396"}},
         Notes{214, "LÍMITE DE FACTURACIÓN IGUAL VALOR MÓDULO"}},
        {27, std::nullopt, std::nullopt,
         Values{{M.NOMBRE, "INSSJP"},
                {M.TIPOFACTURACION, "7"},
                {M.LARGOAFILIADO, "14"},
                {M.PICTUREAFILIADO, "############-##"},
                {M.KMSDISTANTES, "5"},
                {M.OTROREAL3, "1849353.50"}},
         Notes{862, "TRANSITOS: Centro Origen"}},
        // A stored billing type stays; a value the row gives as 0 is wiped.
        {25, Values{{M.TIPOFACTURACION, "3"}, {M.VALORAGUDA, "5"}}, std::nullopt,
         Values{{M.NOMBRE, "OSPRERA"}, {M.TIPOFACTURACION, "3"}, {M.VALORAGUDA, "0"}, {M.KMVALOR, "1581.27"}},
         Notes{"TRATAMIENTO: Sin límite de sesiones para facturar. ////// SE ABONA UN ADICIONAL POR COVID-19 "
               "(SIEMPRE)"}},
        // Update only: a missing coverage stays missing.
        {2728, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {5303, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {7325, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        // ... but Salta's and the APROSS notes are written all the same.
        {5702, std::nullopt, std::nullopt, std::nullopt, Notes{305, "Sesiones >=11 y <= 15"}},
        {52, std::nullopt, std::nullopt, std::nullopt, Notes{N13}},
        {54, Values{{M.COLOCACATETER, "7"}, {M.NOTAFACTURACION, "vieja"}}, std::nullopt,
         Values{{M.NOMBRE, "APROSS COSSPRA"},
                {M.IMPORTECAPITA, "3160598"},
                {M.VALORSESIONHT, "267435"},
                {M.COLOCACATETER, "0"},
                {M.NOTAFACTURACION, ""}},
         Notes{N13}},
        // 5703: old notes are replaced whole, by the text without " x4".
        {5703, Values{{M.TIPOFACTURACION, "1"}}, std::string(3000, 'x'),
         Values{{M.NOMBRE, "IOSFA - SALTA"}, {M.TIPOFACTURACION, "3"}, {M.KMVALOR, "1621.85"}},
         Notes{450,
               "Los traslados se facturan: los primeros 10 kms. al valor del transporte urbano "
               "por cantidad de sesiones practicadas//////"}},
        {5704, std::nullopt, std::nullopt, std::nullopt, Notes{2433, "Límite de facturación igual"}},
        // 5001 keeps its own name, billing type and length; the rest is the row's.
        {5001, Values{{M.NOMBRE, "MYS"}, {M.TIPOFACTURACION, "4"}, {M.LARGOAFILIADO, "9"}}, std::nullopt,
         Values{{M.NOMBRE, "MYS"},
                {M.TIPOFACTURACION, "4"},
                {M.LARGOAFILIADO, "9"},
                {M.PICTUREAFILIADO, "##############"},
                {M.VALORSESIONHT, "18"},
                {M.KMVALOR, "180"},
                {M.IMPORTE3, "10.50"}},
         std::nullopt},
        {5321, Values{{M.NOMBRE, "A BORRAR"}}, std::nullopt, std::nullopt, std::nullopt},
        // Notes built from the amounts the row has just written.
        {5302, Values{{M.ADICIONALPROFE, "1"}}, "notas viejas", Values{{M.ADICIONALPROFE, "855"}, {M.KMVALOR, "40"}},
         Notes{"Traslados: Hasta Los 30 Kms (inclusive) la cobertura abona 855 por sesiónA partir del km 31 la "
               "cobertura abona 40 por km (ida y vuelta)"}},
        {5324, std::nullopt, std::nullopt, Values{{M.NOMBRE, "OSBA"}, {M.OTROREAL4, "161950"}},
         Notes{"TRANSITOS: La cobertura paga valores fijos de acuerdo a los kms que viva el paciente Hasta 30 kms "
               "(Ida y vuelta): 24415 // Desde 30 kms hasta 100 kms (ida y vuelta): 53746 // Más de 100 kms (ida y "
               "vuelta):  161950 --- SIN CONSIDERAR CANTIDAD DE DIALISIS REALIZADAS"}},
        // Fields the row names as 0 are wiped; those it does not name stay.
        {5311, Values{{M.VALORDPCA, "111"}, {M.COLOCACATETER, "222"}, {M.VALORDPA, "333"}}, std::nullopt,
         Values{{M.VALORDPCA, "0"}, {M.COLOCACATETER, "0"}, {M.VALORDPA, "333"}, {M.VALORSESIONH, "14510"}},
         std::nullopt},
        // Santa Fe: billing type, length and picture mostly only for a new record.
        {7335, Values{{M.TIPOFACTURACION, "3"}, {M.LARGOAFILIADO, "8"}}, std::nullopt,
         Values{{M.TIPOFACTURACION, "3"},
                {M.LARGOAFILIADO, "8"},
                {M.PICTUREAFILIADO, ""},
                {M.VALORSESIONH, "398852"},
                {M.EXTRACCATETER, "5462066"},
                {M.EXTRECCATETER, "0"}},
         std::nullopt},
        {7336, std::nullopt, std::nullopt,
         Values{{M.TIPOFACTURACION, "2"}, {M.LARGOAFILIADO, "13"}, {M.PICTUREAFILIADO, "#############"}}, std::nullopt},
        {7301, std::nullopt, std::nullopt,
         Values{{M.NOMBRE, "IAPOS"},
                {M.TIPOFACTURACION, "10"},
                {M.LARGOAFILIADO, "8"},
                {M.PICTUREAFILIADO, "########"},
                {M.IMPORTECAPITA, "4400721"},
                {M.ADICIONALPROFE, "405656"},
                {M.VIGENCIADESDE, "82335"}},
         // 2930 characters, of which the storage keeps all but the last 62 blanks, as for every text.
         Notes{2868, " SI EL PERIODO DE FACTURACIÓN COINDIDE"}},
        // The validity day of 1 June 2026, not a day in 4055.
        {7305, Values{{M.TIPOFACTURACION, "6"}}, std::nullopt,
         Values{{M.TIPOFACTURACION, "6"}, {M.VIGENCIADESDE, "82335"}, {M.TOPESESIONES, "0"}}, std::nullopt},
        {7319, std::nullopt, std::nullopt,
         Values{{M.NOMBRE, "JERARQUICOS SALUD"},
                {M.TIPOFACTURACION, "0"},
                {M.LARGOAFILIADO, "0"},
                {M.PICTUREAFILIADO, ""},
                {M.KMVALOR, "1570"}},
         std::nullopt},
        {7315, Values{{M.TIPOFACTURACION, "5"}, {M.TEXTO3, "x"}}, std::nullopt,
         Values{{M.TIPOFACTURACION, "5"},
                {M.LARGOAFILIADO, "9"},
                {M.PICTUREAFILIADO, "#########"},
                {M.TEXTO2, "2"},
                {M.TEXTO3, ""}},
         std::nullopt},
        {7306, Values{{M.NOMBRE, "OSPAC"}}, "una nota mucho más larga que la nueva, que no debe quedar",
         Values{{M.VALORDPCA, "4945321.27"}},
         Notes{"DPA (Dialisis Peritoneal Automatizada) => el valor se tramita directamente con la Obra Social en "
               "cada caso."}},
        {7304, std::nullopt, std::nullopt,
         Values{{M.TIPOFACTURACION, "0"}, {M.FACTURACONIVA, "1"}, {M.INCLUYETRASLADOS, "1"}, {M.IMPORTE3, "10.50"}},
         std::nullopt},
        {7316, Values{{M.FACTURACONIVA, "1"}, {M.TIPOFACTURACION, "2"}, {M.LARGOAFILIADO, "3"}}, std::nullopt,
         Values{{M.FACTURACONIVA, "1"}, {M.TIPOFACTURACION, "10"}, {M.LARGOAFILIADO, "3"}, {M.VALORDPCA, "0"}},
         std::nullopt},
        {6002, std::nullopt, std::nullopt,
         Values{{M.NOMBRE, "IOSCOR"},
                {M.NOTAFACTURACION,
                 "TRASLADOS: > 15 kms <= 60 kms: 15% del módulo // >60 kms <=100 kms: 20% del módulo // > 100 kms "
                 "30% del módulo"}},
         std::nullopt},
    };
    // A case with neither `before` nor `notesBefore` starts with nothing for its code.
    for (const Case& c : cases) {
        if (c.before) putCoverage(c.code, *c.before);
        if (c.notesBefore) putNotes(c.code, *c.notesBefore);
    }

    // On failure, the texts shown during the run are printed to explain why it did not end
    // Applied.
    ASSERT_EQ(run(), CorrectorEnd::Applied) << testing::PrintToString(shownTexts());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto stored = coverage(c.code);
        // Presence must match both ways: 5321 fails if it survives, and 2728 fails if the update
        // creates it.
        ASSERT_EQ(stored.has_value(), c.after.has_value());
        if (stored) expectValues(*stored, *c.after);
        auto text = notes(c.code);
        // Absence of notes is checked too. 5001 and 5311 must end with no notes at all.
        ASSERT_EQ(text.has_value(), c.notesAfter.has_value());
        if (!text) continue;
        // A whole-text expectation compares the stored notes exactly, so leftovers from longer old
        // notes (7306) would fail here.
        if (c.notesAfter->text) {
            EXPECT_EQ(*text, *c.notesAfter->text);
        }
        // A length of 0 means it was not given. The prefix compare takes `begins.size()` bytes,
        // which works because both strings are UTF-8.
        if (c.notesAfter->length) {
            EXPECT_EQ(characters(*text), c.notesAfter->length);
            EXPECT_EQ(text->substr(0, c.notesAfter->begins.size()), c.notesAfter->begins);
        }
    }
}

// Two history rows exist before the run. The 5702 row for January carries a name and two amounts,
// and the 5701 row for December carries one amount. The run must rewrite the first, leave the
// second alone and add the rest.
TEST_F(CoverageRows, WriteTheValidityHistory) {
    const auto& H = rec::MutHistoricos();
    const long december = rt::date(2023, 12, 1), january = rt::date(2024, 1, 1), february = rt::date(2024, 2, 1);
    // The 777 in VALORHDFCVV is checked after the run to prove that an amount the row does not
    // list is kept.
    putHistory(5702, january, {{H.NOMBRE, "VIEJO"}, {H.VALORSESIONH, "1"}, {H.VALORHDFCVV, "777"}});
    putHistory(5701, december, {{H.VALORSESIONH, "5"}});

    ASSERT_EQ(run(), CorrectorEnd::Applied);

    struct Expected {
        short code;
        long from;
        Values values;
    };
    // Each expected row is looked up by code and start date and compared on the listed fields
    // only.
    const Expected expected[] = {
        // Added with the listed amounts; those not listed are zero.
        {7304,
         february,
         {{H.VIGHASTA, "81512"},
          {H.NOMBRE, "AVALIAN"},
          {H.VALORSESIONH, "130000"},
          {H.KMVALOR, "650"},
          {H.IMPORTECAPITA, "0"},
          {H.VALORUFCVV, "0"}}},
        // Rewritten: a value the row does not list keeps what it held.
        {5702, january, {{H.NOMBRE, "IPS - SALTA"}, {H.VALORSESIONH, "92833.05"}, {H.VALORHDFCVV, "777"}}},
        // Another period is another row, left alone.
        {5701, december, {{H.NOMBRE, ""}, {H.VALORSESIONH, "5"}, {H.VIGHASTA, "0"}}},
        {5701, january, {{H.NOMBRE, "MSP - SALTA"}, {H.VALORHDFCVV, "166219.46"}, {H.VIGHASTA, "81512"}}},
        {7320, february, {{H.IMPORTECAPITA, "1690000"}, {H.VALORDPA, "1900000"}}},
        {7311, february, {{H.IMPORTECAPITA, "0"}, {H.VALORHDFCVV, "150000"}}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.code);
        auto row = history(e.code, e.from);
        ASSERT_TRUE(row);
        expectValues(*row, e.values);
    }
    // 7304 is added only from February, so no January row of it may exist.
    EXPECT_FALSE(history(7304, january));
}

// Every value of every row converts into its field, and the rows applied a second time
// leave the data as the first time did.
TEST_F(CoverageRows, AppliedTwiceLeaveTheSameData) {
    // Every code that any routine's rows touch, each once, because the set drops duplicates.
    std::set<short> codes;
    for (const auto& routine : dr::correctionRoutines())
        for (const auto& row : routine.rows) codes.insert(row.code);
    // 5321 is left out, so it gets no empty coverage. In the first test it is the coverage present
    // before and gone after.
    codes.erase(5321);
    // An empty coverage for every other code lets every row act on an existing record. Without it,
    // update-only rows would skip the missing ones and their values would never be converted.
    for (short code : codes) putCoverage(code, {});
    // Old notes on 5703 make both passes go through the replace path rather than writing new
    // notes.
    putNotes(5703, "con notas, la segunda vez igual que la primera");

    // Applies every routine row and every history row inside one unit of work on the three files,
    // then commits. Both start and commit must return 0.
    auto applyAll = [] {
        auto& mutuales = rt::fileOf(rec::Mutuales());
        auto& notes = rt::fileOf(rec::MutualesDatos());
        auto& history = rt::fileOf(rec::MutHistoricos());
        sh::OpenFiles open{&mutuales, &notes, &history};
        rt::UnitOfWork tx;
        ASSERT_EQ(tx.start(1, {&mutuales, &notes, &history}), 0);
        for (const auto& routine : dr::correctionRoutines())
            for (const auto& row : routine.rows) dr::applyRow(row);
        for (const auto& row : dr::HISTORICOS()) dr::applyHistory(row);
        ASSERT_EQ(tx.commit(), 0);
    };
    // The dump after the first pass is the reference. A second identical pass must reproduce it,
    // so no row may add to or compound a value already written.
    applyAll();
    const std::string once = dump();
    applyAll();
    EXPECT_EQ(dump(), once);
    // Neither pass may show a message, so no value failed to convert.
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(CoverageRows, ACoverageThatPatientsStillNameIsNotDeleted) {
    const auto& M = rec::Mutuales();
    const auto& PAC = rec::Pacientes();
    // 5321 is the coverage the update removes, as in the first test. Here a patient still names
    // it.
    putCoverage(5321, {{M.NOMBRE, "DOS"}});
    {
        auto& patients = rt::fileOf(PAC);
        sh::OpenFiles open{&patients};
        // The patient buffer is cleared so no fields from an earlier use reach the added row.
        patients.rec().clear();
        patients.rec().set(PAC.CODIGOMUTUAL, 5321);
        patients.rec().set(PAC.NOMBRE, "PEREZ, JUAN");
        ASSERT_EQ(patients.add(), 0);
    }

    // The refused deletion must not stop the run, which still ends Applied.
    ASSERT_EQ(run(), CorrectorEnd::Applied);
    EXPECT_TRUE(coverage(5321)) << "the link rules keep it";
    const auto texts = shownTexts();
    // Exactly three texts are shown, and the second carries the refusal.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[1].find("no puede ser eliminado"), std::string::npos) << texts[1];
    EXPECT_EQ(log().size(), 11u) << "the rest of the update is applied";
    // 5324 is one the update adds, so its presence shows the later rows still ran.
    EXPECT_TRUE(coverage(5324));
}

}  // namespace
