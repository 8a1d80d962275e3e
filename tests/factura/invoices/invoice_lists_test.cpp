// The billing window's lists over a small folder: which headers the filter lets through,
// what their rows show, the lines that follow the highlighted header and their total.
#include <gtest/gtest.h>

#include <memory>

#include "factura/invoices/invoice_lists.h"
#include "factura/support/billing_folder.h"
#include "records/complementos.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/browse_logic.h"

namespace {

using namespace factura::invoices;
using sh::browse::BrowseLogic;
using sh::browse::ListKey;

// Returns an owned copy of what rt::clip gives back, so the line-name cells can be compared with
// plain string literals.
std::string clipped(const std::string& s) { return std::string(rt::clip(s)); }

// Periods are first-of-month dates. The filter test types a mid-June date and expects it to match
// these rows, and expects the filter to hold kJune afterwards.
const long kJune = rt::date(2003, 6, 1);
const long kJuly = rt::date(2003, 7, 1);

// Builds a folder with two coverages, two complements and six headers. Five headers belong to
// centre 12. Header 701 belongs to centre 7, so the centre condition must always leave it out.
class InvoiceLists : public testing_support::BillingFolder {
protected:
    const rec::FactCabFile& F = rec::FactCab();
    // Shared between the test and the list declaration. The test changes its fields and calls
    // apply or clear, and the list sees the change only at filterChanged or gotFocus.
    std::shared_ptr<InvoiceFilter> filter = std::make_shared<InvoiceFilter>();

    void SetUp() override {
        // The filter's first condition compares FAC:Centro with this global, so 12 selects the
        // five headers 1201 to 1205.
        GLO::Cuenta = 12;
        // The coverage and complement files are opened before any row is read, because header rows
        // show names looked up in them.
        open.take(file(rec::Mutuales()));
        open.take(file(rec::Complementos()));
        coverage(27, "PAMI");
        coverage(5701, "MSP SALTA");
        // Complement acronyms "OR" and "C1" become the HPres cell of presentations 1 and 2.
        complement(1, "A - Presentación Original", "OR");
        complement(2, "B - Complemento 1", "C1");
        //    code centre coverage period pres state
        invoice(1201, 12, 27, kJune, 1, 1);
        // 1202 is the only July header and the only annulled one (state 2).
        invoice(1202, 12, 27, kJuly, 1, 2);
        // 1203 is the only header of coverage 5701 and the only one with presentation 2.
        invoice(1203, 12, 5701, kJune, 2, 1);
        // Presentations 90 and 91 are shown as "AG" and "CS" with their own colours, which the row
        // test checks on 1204 and 1205.
        invoice(1204, 12, 27, kJune, 90, 1);
        invoice(1205, 12, 27, kJune, 91, 1);
        // Same coverage, period and presentation as 1201, so only the centre keeps it out of every
        // list.
        invoice(701, 7, 27, kJune, 1, 1);
    }
    void TearDown() override {
        // GLO::Cuenta is global state, so it is reset here; otherwise later tests would inherit
        // centre 12.
        GLO::Cuenta = 0;
        BillingFolder::TearDown();
    }
    void coverage(int code, const char* name) {
        auto& f = file(rec::Mutuales());
        // Clearing first keeps fields from the previous add out of the new record. An add or put
        // result of 0 is what every step here asserts.
        f.rec().clear();
        f.rec().set(rec::Mutuales().CODIGO, code);
        f.rec().set(rec::Mutuales().NOMBRE, name);
        ASSERT_EQ(f.add(), 0);
    }
    void complement(int number, const char* name, const char* acronym) {
        const auto& C = rec::Complementos();
        auto& f = file(C);
        f.rec().clear();
        f.rec().set(C.NUMERO, number);
        f.rec().set(C.NOMBRE, name);
        f.rec().set(C.SIGLA, acronym);
        ASSERT_EQ(f.add(), 0);
    }
    // header() creates the record; the fields it does not take are then set and written back. With
    // coverage 5701, option 14 makes the coverage cell read "MSP SALTA- Diálsis".
    void invoice(int code, int centre, int cov, long period, int pres, int state) {
        ASSERT_EQ(header(code, centre, cov, 0), 0);
        auto& f = file(F);
        f.rec().set(F.PERIODO, period);
        f.rec().set(F.PRESENTACION, pres);
        f.rec().set(F.ESTADO, state);
        f.rec().set(F.OPCIONFACTURACION, 14);
        ASSERT_EQ(f.put(), 0);
    }
    // The page size of 10 exceeds the five matching headers, so one page holds them all.
    // windowOpened performs the first read of rows.
    std::unique_ptr<BrowseLogic> headerList() {
        auto list = std::make_unique<BrowseLogic>(
            std::make_unique<const sh::browse::BrowseDecl>(factura::invoices::list(filter, {}, [] {})));
        list->open();
        list->setPageSize(10);
        list->windowOpened();
        return list;
    }
    std::vector<long> codes(BrowseLogic& list) {
        std::vector<long> out;
        // Collects each shown row's code in display order, so a test compares both which headers
        // pass and their order.
        for (const auto& r : list.rows()) out.push_back(long(r.record.getLong(F.CODIGO)));
        return out;
    }
};

TEST_F(InvoiceLists, FilterConditionsAsFiltrarPutsThemAndVerTodosClearsThem) {
    auto list = headerList();
    // At start only the centre counts, whatever the window's values show.
    EXPECT_EQ(codes(*list), (std::vector<long>{1201, 1202, 1203, 1204, 1205}));
    EXPECT_EQ(filter->expression(), "FAC:Centro = GLO:Cuenta");

    // A period of 0, a coverage of 0, state 3 and presentation 22 each leave their condition out.
    // In the first case only the period counts, so 1202 (July) drops out. In the last case
    // coverage 27 also removes 1203.
    const struct {
        long period, coverage;
        int state, pres;
        std::vector<long> shown;
        const char* expression;
    } cases[] = {
        {rt::date(2003, 6, 15),
         0,
         3,
         22,
         {1201, 1203, 1204, 1205},
         "FAC:Centro = GLO:Cuenta and FAC:Periodo = LocPeriodo"},
        {0,
         27,
         3,
         1,
         {1201, 1202},
         "FAC:Centro = GLO:Cuenta and FAC:Cobertura = Loc:Cobertura and FAC:Presentacion = Pres"},
        {0, 0, 2, 22, {1202}, "FAC:Centro = GLO:Cuenta and FAC:Estado = 2"},
        {0, 0, 1, 2, {1203}, "FAC:Centro = GLO:Cuenta and FAC:Estado = 1 and FAC:Presentacion = Pres"},
        // Acute and consultation invoices only with "Z - Todos".
        {kJune,
         27,
         3,
         22,
         {1201, 1204, 1205},
         "FAC:Centro = GLO:Cuenta and FAC:Periodo = LocPeriodo and FAC:Cobertura = Loc:Cobertura"},
    };
    for (const auto& c : cases) {
        filter->period = c.period, filter->coverage = c.coverage, filter->state = c.state, filter->pres = c.pres;
        filter->apply();
        // Counting rows read before filterChanged isolates the reads caused by the new filter. For
        // case four, that count is exactly one header (1203).
        const long long before = list->rowsRead();
        list->filterChanged();
        // A range of an index: no header the filter leaves out is read.
        EXPECT_EQ(list->rowsRead() - before, (long long)c.shown.size()) << c.expression;
        // gotFocus is what refreshes the rows that codes() reads after a filter change.
        list->gotFocus();
        EXPECT_EQ(codes(*list), c.shown) << c.expression;
        EXPECT_EQ(filter->expression(), c.expression);
    }
    EXPECT_EQ(filter->period, kJune) << "the period goes to the first of its month";

    filter->clear();
    list->filterChanged();
    list->gotFocus();
    EXPECT_EQ(codes(*list), (std::vector<long>{1201, 1202, 1203, 1204, 1205}));
    EXPECT_EQ(filter->pres, 22);
    EXPECT_EQ(filter->presText, "Z - Todos");
    EXPECT_EQ(filter->coverage, 0);
}

// A run's end puts the drop list on "Z - Todos" without "Filtrar": the list then shows
// every presentation, never a condition no invoice can meet.
TEST_F(InvoiceLists, ZTodosAfterAFilteredPresentationShowsEveryPresentation) {
    auto list = headerList();
    // With coverage 0, only presentation 2 narrows the list, leaving just 1203.
    filter->coverage = 0;
    filter->pres = 2;
    filter->apply();
    list->filterChanged();
    list->gotFocus();
    ASSERT_EQ(codes(*list), (std::vector<long>{1203}));
    // Only the window values change here, with no apply. The following gotFocus alone must drop
    // the presentation condition.
    filter->pres = 22;
    filter->presText = "Z - Todos";
    list->gotFocus();
    EXPECT_EQ(codes(*list), (std::vector<long>{1201, 1202, 1203, 1204, 1205}));
    EXPECT_EQ(filter->expression(), "FAC:Centro = GLO:Cuenta");
}

TEST_F(InvoiceLists, HeaderRowsShowNamesLabelsStatesAndPresentationColours) {
    auto list = headerList();
    // Rows come in code order, so index 0 is 1201, index 2 is 1203 and index 4 is 1205.
    ASSERT_EQ(list->rows().size(), 5u);
    const auto& original = list->rows()[0];
    EXPECT_EQ(original.cells[HMutual], "PAMI");
    EXPECT_EQ(original.cells[HPres], "OR");
    EXPECT_EQ(original.cells[HEstado], "Normal");
    // An empty colour means the cell keeps the list's own colour.
    EXPECT_EQ(original.colours[HMutual], "");
    EXPECT_EQ(list->rows()[1].cells[HEstado], "Anulada");
    EXPECT_EQ(list->rows()[1].icons[HEstado], "Cancela.ico");
    EXPECT_EQ(list->rows()[2].cells[HMutual], "MSP SALTA- Diálsis");
    EXPECT_EQ(list->rows()[2].cells[HPres], "C1");
    const auto& acute = list->rows()[3];
    EXPECT_EQ(acute.cells[HPres], "AG");
    // The acute row is blue only in these five columns. The next line checks that the other
    // columns stay uncoloured.
    for (int c : {HMes, HMutual, HNumero, HFacturado, HEstado}) EXPECT_EQ(acute.colours[c], "#0000FF") << c;
    for (int c : {HTipo, HConcepto, HValorKm, HPosted, HHandEdited}) EXPECT_EQ(acute.colours[c], "") << c;
    EXPECT_EQ(list->rows()[4].colours[HMes], "#008040");
    EXPECT_EQ(list->rows()[4].cells[HPres], "CS");

    // Names are looked up once per read of rows, never kept beyond it: renamed meanwhile,
    // a coverage and a complement show their new names at the next read.
    const auto& M = rec::Mutuales();
    auto& coverages = file(M);
    coverages.rec().set(M.CODIGO, 27);
    ASSERT_EQ(coverages.get(M.KeyCodigoMutual), 0);
    coverages.rec().set(M.NOMBRE, "PAMI NUEVO");
    ASSERT_EQ(coverages.put(), 0);
    const auto& C = rec::Complementos();
    auto& complements = file(C);
    complements.rec().set(C.NUMERO, 1);
    ASSERT_EQ(complements.get(C.KeyNumero), 0);
    complements.rec().set(C.SIGLA, "O2");
    ASSERT_EQ(complements.put(), 0);
    // Scrolling to the end and back forces a fresh read of rows, which must pick up the renamed
    // coverage and complement.
    list->scroll(sh::browse::Scroll::Last);
    list->scroll(sh::browse::Scroll::First);
    EXPECT_EQ(list->rows()[0].cells[HMutual], "PAMI NUEVO");
    EXPECT_EQ(list->rows()[0].cells[HPres], "O2");
}

TEST_F(InvoiceLists, TypingTheFirstDigitOfTheHighlightedCodeMovesDownOtherwiseLocates) {
    auto list = headerList();
    // current() is 1-based, as the index current() - 1 below shows, so row 3 is header 1203.
    // Typing "1", its first digit, moves the highlight to row 4.
    list->rowChosen(3);
    list->key(ListKey::Character, "1");
    EXPECT_EQ(list->current(), 4);
    list->key(ListKey::Character, "7");
    EXPECT_EQ(long(list->rows()[list->current() - 1].record.getLong(F.CODIGO)), 1201)
        << "the first code not below 7 is the first invoice of the centre";
}

TEST_F(InvoiceLists, LinesFollowTheHeaderInNameOrderAndAddUpToTheTotal) {
    ASSERT_EQ(line(1201, 100.25, "ZAPATA"), 0);
    ASSERT_EQ(line(1201, 50.5, "ARIAS"), 0);
    ASSERT_EQ(line(1203, 7, "BENITEZ"), 0);
    // The invariant: the headers carry their lines' sums.
    for (auto [code, total] : {std::pair{1201, 150.75}, std::pair{1203, 7.0}}) {
        auto& f = file(F);
        f.rec().set(F.CODIGO, code);
        ASSERT_EQ(f.get(F.KeyCodigoRelation), 0);
        f.rec().set(F.TOTAL, total);
        ASSERT_EQ(f.put(), 0);
    }
    auto source = std::make_shared<LineSource>();
    // headerCode picks which header's lines the list reads. Changing it takes effect at
    // filterChanged and gotFocus.
    source->headerCode = 1201;
    BrowseLogic lines(std::make_unique<const sh::browse::BrowseDecl>(lineList(source, [] {}, {})));
    lines.open();
    lines.setPageSize(10);
    lines.windowOpened();
    ASSERT_EQ(lines.rows().size(), 2u);
    // The lines were added as ZAPATA then ARIAS, yet rows come in name order.
    EXPECT_EQ(clipped(lines.rows()[0].cells[LNombre]), "ARIAS");
    EXPECT_EQ(clipped(lines.rows()[1].cells[LNombre]), "ZAPATA");
    EXPECT_DOUBLE_EQ(lineTotal(1201), 150.75);
    // A header with no lines totals 0.
    EXPECT_DOUBLE_EQ(lineTotal(1202), 0);

    source->headerCode = 1203;
    lines.filterChanged();
    lines.gotFocus();
    ASSERT_EQ(lines.rows().size(), 1u);
    EXPECT_EQ(clipped(lines.rows()[0].cells[LNombre]), "BENITEZ");
}

}  // namespace
