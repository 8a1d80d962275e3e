/*
 * Builds the printout tests' data and reads rendered documents back. SetUp writes two centres,
 * both pointing at association 3, plus that association and coverage 10. It then imports the
 * source JPEG as the managed signature and adds three sheets and their days through the base
 * fixture's addSheets and addDays. The import has to come before addSheets, because sheets 7 and 9
 * store its name. On the reading side, pageTexts collects one page's text items, count tallies
 * exact matches, and dates gathers the date-shaped texts of every page, in page order.
 */
#include "printout_fixture.h"

#include <algorithm>
#include <regex>

#include "matriz/sessions/signature_files.h"
#include "records/centros.h"
#include "records/conductores.h"
#include "records/mutuales.h"
#include "shared/files/checkopen.h"

namespace sessions_test {

// The path is built from TARVIO_SOURCE_DIR, so it does not depend on the working directory or on
// the station's data folder.
std::filesystem::path PrintoutStation::signatureJpeg() {
    return std::filesystem::path(TARVIO_SOURCE_DIR) / "tests/matriz/sessions/firma.jpg";
}

void PrintoutStation::SetUp() {
    const auto& CEN = rec::Centros();
    const auto& CON = rec::Conductores();
    const auto& MUT = rec::Mutuales();
    {
        // held keeps the three files open while this block writes to them, and the block ends
        // before the signature import and the sheet writers open files of their own.
        sh::OpenFiles held{&st.file(CEN), &st.file(CON), &st.file(MUT)};
        rt::DataFile& c = st.file(CEN);
        for (short code : {1, 2}) {
            // Clearing before each add makes centre 2 start from an empty record rather than from
            // centre 1's fields.
            c.rec().clear();
            c.rec().set(CEN.CODIGOCENTRO, code);
            c.rec().set(CEN.NOMBREEST, code == 1 ? "CENTRO DEL VALLE" : "CENTRO DEL RIO");
            c.rec().set(CEN.CONDUCTOR, 3);
            c.rec().set(CEN.CUIT, code == 1 ? "30712345678" : "");
            ASSERT_EQ(c.add(), 0);
        }
        rt::DataFile& a = st.file(CON);
        a.rec().clear();
        a.rec().set(CON.CODIGO, 3);
        a.rec().set(CON.DESCRIPCION, "ASOCIACION DE DIALISIS DEL NORTE");
        ASSERT_EQ(a.add(), 0);
        rt::DataFile& m = st.file(MUT);
        m.rec().clear();
        m.rec().set(MUT.CODIGO, 10);
        m.rec().set(MUT.NOMBRE, "OBRA SOCIAL PROVINCIAL");
        ASSERT_EQ(m.add(), 0);
    }
    // An empty error means the import succeeded; stored.stored is the name that sheets 7 and 9
    // keep as their signature.
    const auto stored = matriz::sessions::importSignature(signatureJpeg(), 150);
    ASSERT_EQ(stored.error, "");
    managedSignature = stored.stored;

    // Sheets 7 and 8 are namesakes at centre 1 and sheet 9 is at centre 2. Sheet 8's signature is
    // a path outside the data folder, which the printout tests expect to print as no picture.
    addSheets({{7, "PEREZ JUAN", 1, 10, 123456789, 1, managedSignature},
               {8, "PEREZ JUAN", 1, 10, 555, 0, "/etc/hostname"},
               {9, "LOPEZ ANA", 2, 10, 777, 0, managedSignature}});
    std::vector<Day> days;
    int item = 0;
    // Sheet 7 gets thirteen kind-1 March days numbered 1 to 13, and only days 2 and 4 get
    // transport 1. For example, d=2 gives item 1 with transport 1, while d=6 gives item 3 with
    // transport 0.
    for (int d : {2, 4, 6, 9, 11, 13, 16, 18, 20, 23, 25, 27, 30})
        days.push_back({7, kMar26, rt::date(2026, 3, d), ++item, 1, d <= 4 ? 1 : 0});
    // The one kind-2 row, item 1 on 31 March, feeds the complementary sheet.
    days.push_back({7, kMar26, rt::date(2026, 3, 31), 1, 2});
    days.push_back({7, kMar26, rt::date(2026, 3, 5), 0, 0});  // not numbered: never prints
    days.push_back({8, kMar26, rt::date(2026, 3, 3), 1, 1});
    // Sheet 8's second day belongs to the April period, so a one-sheet print over every period
    // shows both of its days.
    days.push_back({8, kApr26, rt::date(2026, 4, 1), 2, 1});
    // Sheet 9's two days exist only to show that another centre's rows stay out of the printouts.
    days.push_back({9, kMar26, rt::date(2026, 3, 2), 1, 1});
    days.push_back({9, kMar26, rt::date(2026, 3, 4), 2, 1});
    addDays(days);
}

// at() throws for a page past the end. Only TextItem entries are kept, in the page's own item
// order.
std::vector<std::string> PrintoutStation::pageTexts(const rt::report::Document& doc, int page) {
    std::vector<std::string> out;
    for (const auto& item : doc.pages().at(std::size_t(page)).items())
        if (const auto* t = std::get_if<rt::report::TextItem>(&item)) out.push_back(t->text);
    return out;
}

int PrintoutStation::count(const std::vector<std::string>& texts, const std::string& text) {
    return int(std::count(texts.begin(), texts.end(), text));
}

std::vector<std::string> PrintoutStation::dates(const rt::report::Document& doc) {
    // regex_match must cover the whole text, so "02/03/2026" counts and a longer text containing a
    // date does not; \d+ accepts a year of any length.
    static const std::regex date(R"(\d\d/\d\d/\d+)");
    std::vector<std::string> out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto& t : pageTexts(doc, p))
            if (std::regex_match(t, date)) out.push_back(t);
    return out;
}

}  // namespace sessions_test
