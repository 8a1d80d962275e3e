// The per-part postings on an accounting folder: each family's sales for each choice,
// with the header's voucher numbers, concepts and amounts that add up to the invoice; a
// part that fails is rolled back while the parts before it stay; and the refusals that
// post nothing.
#include "factura/accounting/part_posting.h"
#include "factura/accounting/part_window.h"

#include <gtest/gtest.h>

#include "factura/accounting/accounting_folder.h"
#include "factura/accounting/invoice_posting.h"
#include "factura/accounting/posting_files.h"
#include "records/accounting_posting.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace factura::accounting;

// One invoice line: `kind` goes into the line's FACTURA field, `what` into OTRONUMAUX1 and
// `amount` into IMPORTE, which is what decides which sale a line lands in.
struct Line {
    int kind;
    long what;
    double amount;
};

// One sale row read back from Ventas, kept to the four fields the cases compare: concept, voucher
// number, net amount and first text.
struct Sold {
    std::string concepto;
    double number;
    double amount;
    std::string texto1;
};

// The fixture runs on the accounting folder set up by its base; `V` and `MUT` are shortcuts to the
// sales and coverage file descriptions used throughout.
class PartPosting : public testing_support::AccountingFolder {
public:
    const rec::VentasFile& V = rec::Ventas();
    const rec::MutualesFile& MUT = rec::Mutuales();

    // Four coverages are registered before each test; coverage 99, used for the missing-coverage
    // cases, is deliberately not among them. Codes 27 and 2728 share the third argument 7, which
    // the "type-7 coverage other than 2728" case depends on.
    void SetUp() override {
        coverageBlock(52, "APROSS", 10);
        coverageBlock(2728, "PROFE", 7);
        coverageBlock(27, "PAMI", 7);
        coverageBlock(5001, "OTRA", 3);
    }
    // Invoice `code` of `coverage` with its lines; its voucher numbers are the code
    // followed by 1 (principal), 2 (voluntary), 3 and 4 (transport).
    void invoiceOf(long code, int coverage, const std::vector<Line>& lines) {
        // The header amount is the sum of the lines, so the later check that the posted sales add
        // up to the invoice compares against this same figure.
        double total = 0;
        for (const Line& l : lines) total += l.amount;
        // The header must be created first, because the fields set below are written onto it and
        // put back.
        ASSERT_EQ(header(int(code), 12, coverage, total), 0);
        const auto& F = rec::FactCab();
        rt::DataFile& h = file(F);
        // Both dates fall in March 2024, which is where the "03/2024" ending every expected
        // concept comes from.
        h.rec().set(F.FECHA, rt::date(2024, 3, 15));
        h.rec().set(F.PERIODO, rt::date(2024, 3, 1));
        const rt::Fld vouchers[] = {F.NROCOMPROBANTE, F.NROCOMPVOLUNTARIOS, F.NROCOMPTRASLADOS, F.NROCOMPTRASLADOSVOL};
        // For code 1201 the four voucher numbers become "12011", "12012", "12013" and "12014",
        // which the cases read back as code * 10 + suffix.
        for (int i = 0; i < 4; ++i) h.rec().set(vouchers[i], std::to_string(code) + std::to_string(i + 1));
        ASSERT_EQ(h.put(), 0);
        const auto& L = rec::FacCue();
        // Every line is tied to the header by both code and coverage.
        for (const Line& l : lines)
            ASSERT_EQ(add(L, [&](rt::Record& r) {
                          r.set(L.CODIGO, code);
                          r.set(L.CODIGOMUTUAL, coverage);
                          r.set(L.FACTURA, l.kind);
                          r.set(L.OTRONUMAUX1, l.what);
                          r.set(L.IMPORTE, l.amount);
                      }),
                      0);
    }
    // Returns only the sales from index `first` on, so a case taking the row count before posting
    // sees just the sales it added itself.
    std::vector<Sold> salesFrom(size_t first) {
        std::vector<Sold> out;
        const auto all = rows(V);
        for (size_t i = first; i < all.size(); ++i)
            out.push_back(Sold{all[i].getString(V.CONCEPTO), all[i].getReal(V.NRO), all[i].getReal(V.NETOG),
                               all[i].getString(V.TEXTO1)});
        return out;
    }
    // Reads the header's BY2 mark by code: 0 means not posted and 1 means posted. It returns -1
    // when the header is not found, so a missing header can never pass as either state.
    long postedMark(long code) {
        const auto& F = rec::FactCab();
        rt::FileCursor c(file(F));
        c.rec().set(F.CODIGO, code);
        return c.get(F.KeyCodigoRelation) == 0 ? long(c.rec().getLong(F.BY2)) : -1;
    }
    // Returns the debit column 3 balance of account 112010005, or 0 when that account has no
    // balance row yet, so the first posting's difference is still correct.
    double totalAccountDebit() {
        const auto& S = rec::Saldos();
        for (const rt::Record& r : rows(S))
            if (r.getLong(S.CUENTA) == 112010005) return r.getReal(S.debe(3));
        return 0;
    }
};

TEST_F(PartPosting, EachFamilyPostsTheSalesOfItsChoice) {
    const struct {
        const char* name;
        Family family;
        int coverage;
        int choice;
        std::vector<Line> lines;
        std::vector<Sold> sales;
        std::vector<std::string> notices;
    } cases[] = {
        {"APROSS separate sales",
         Family::Apross,
         52,
         1,
         {{1, 1, 100}, {1, 2, 30}, {2, 1, 50}, {2, 2, 7.25}},
         {{"APROSS Ob/Mds: 03/2024", 0, 100, "Importe Total Facturado por Modulos Dialisis  :   100"},
          {"APROSS Vs/Mds.: 03/2024", 0, 50, "Importe Total Facturado por Diálisis  :   50"},
          {"APROSS Ob/Trs.: 03/2024", 0, 30, "Importe Total Facturado por Transporte:   30"},
          {"APROSS Vs/Trs: 03/2024", 0, 7.25, "Importe Total Facturado por Módulos Transporte:   7.25"}},
         {"Fact.Diálisis Obligatorios", "Fact.Diálisis Voluntarios", "Fact.Traslados Obligatorios",
          "Fact.Traslados Voluntarios"}},
        {"APROSS one sale per class",
         Family::Apross,
         52,
         2,
         {{1, 1, 100}, {1, 2, 30}, {2, 2, 7.25}},
         {{"APROSS Oblig.: 03/2024", 1, 130, "Importe Total Facturado por Diálisis  :   100"},
          {"APROSS Vols.(M/T): 03/2024", 2, 7.25, "Importe Total Facturado por Diálisis  :   0"}},
         {"Fact.Pacientes Obligatorios", "Fact.Pacientes Voluntarios"}},
        {"APROSS procedure on another coverage", Family::Apross, 27, 1, {{1, 1, 100}}, {}, {}},
        {"federal programme separate sales",
         Family::Profe,
         2728,
         1,
         {{0, 0, 100}, {9, 0, 20}, {3, 0, 40}, {6, 0, 5}},
         {{"Módulos: PROFE 03/2024", 1, 105, "Importe Total Facturado por Módulos :   105"},
          {"St.Sintra: PROFE 03/2024", 2, 20, "Importe Total Facturado por St.Sintra :   20"},
          {"Traslados: PROFE 03/2024", 3, 40, "Importe Total Facturado por Traslados :   40"}},
         {"Diálisis", "Status Sintra", "Traslados"}},
        {"federal programme procedure on a type-7 coverage other than 2728", Family::Profe, 27, 1, {{0, 0, 100}}, {}, {}},
        {"federal programme one sale on any coverage",
         Family::Profe,
         27,
         2,
         {{0, 0, 100}, {3, 0, 40}},
         {{"Mod/SS/TrasPAMI 03/2024", 1, 140, ""}},
         {"Diálisis/S.Sintra/Traslados"}},
        {"other coverages separate sales",
         Family::Resto,
         5001,
         1,
         {{0, 0, 100}, {3, 0, 40}, {4, 0, 2}, {5, 0, 8}},
         {{"Mods.OTRA 03/2024", 1, 108, "Importe Total Facturado por Módulos Diálisis  :   108"},
          {"Trasl.OTRA 03/2024", 3, 42, "Importe Total Facturado por Traslados :   42"}},
         {"Módulos", "Traslados"}},
        {"other coverages one sale",
         Family::Resto,
         5001,
         2,
         {{0, 0, 100}, {3, 0, 40}},
         {{"Mod/Tras.OTRA 03/2024", 1, 140, ""}},
         {"Mód/Tras"}},
    };
    // The code is bumped before each case, so the cases use invoices 1201 to 1208 and never reuse
    // a header or its voucher numbers.
    long code = 1200;
    for (const auto& c : cases) {
        ++code;
        invoiceOf(code, c.coverage, c.lines);
        // The row count is taken before posting so `salesFrom` can isolate this case's sales.
        const size_t first = rows(V).size();
        const double debitBefore = totalAccountDebit();
        // The notices accumulate across calls, so they are cleared here to compare only this
        // case's windows.
        windows.partNotices.clear();
        EXPECT_EQ(postParts(c.family, code, short(c.coverage), c.choice, kYear, windows), PartsEnd::Done) << c.name;
        const std::vector<Sold> sales = salesFrom(first);
        ASSERT_EQ(sales.size(), c.sales.size()) << c.name;
        double posted = 0;
        for (size_t i = 0; i < sales.size(); ++i) {
            EXPECT_EQ(sales[i].concepto, c.sales[i].concepto) << c.name;
            // The APROSS separate sales carry the four numbers in order.
            const double suffix = c.sales[i].number ? c.sales[i].number : double(i + 1);
            EXPECT_EQ(sales[i].number, double(code) * 10 + suffix) << c.name << " " << sales[i].concepto;
            EXPECT_EQ(sales[i].amount, c.sales[i].amount) << c.name << " " << sales[i].concepto;
            EXPECT_EQ(sales[i].texto1, c.sales[i].texto1) << c.name;
            posted += sales[i].amount;
        }
        EXPECT_EQ(windows.partNotices, c.notices) << c.name;
        EXPECT_EQ(station.messages().last().text, c.sales.empty() ? kNothingToPost : kPartsDone) << c.name;
        // A case that posts nothing must leave the header mark at 0; the totals checks that follow
        // are skipped for it.
        if (c.sales.empty()) {
            EXPECT_EQ(postedMark(code), 0) << c.name;
            continue;
        }
        double total = 0;
        for (const Line& l : c.lines) total += l.amount;
        // For example, the first case's sales 100 + 50 + 30 + 7.25 must equal its four lines'
        // total of 187.25.
        EXPECT_EQ(posted, total) << c.name << ": the sales add up to the invoice";
        EXPECT_EQ(totalAccountDebit() - debitBefore, total) << c.name << ": the balances took every part";
        EXPECT_EQ(postedMark(code), 1) << c.name;
    }
    // One sale key, one movement and one minutes entry per sale, never given twice.
    const auto all = rows(V);
    // The sets cover the sales of every case above, since they all run in one fixture. A duplicate
    // key or movement number would shrink a set below the row count.
    std::set<std::string> keys;
    std::set<double> movements;
    for (const rt::Record& r : all) {
        keys.insert(r.getString(V.CLAVE));
        movements.insert(r.getReal(V.CNT_CLAVE));
    }
    EXPECT_EQ(keys.size(), all.size());
    EXPECT_EQ(movements.size(), all.size());
    // Counters 8 and 3 must each have advanced once per sale over the whole run, not once per
    // invoice.
    EXPECT_EQ(counterValue(8, 0), long(all.size()));
    EXPECT_EQ(counterValue(3, 0), long(all.size()));
}

// The third of four parts fails at its sale: the two before stay posted with their
// counters and balances, the third leaves nothing, the fourth is not tried, and the run
// ends without its closing message.
TEST_F(PartPosting, AFailureInOnePartKeepsThePartsBeforeIt) {
    // Lines are given out of order. The parts are posted as 100 (V1), 50 (V2), 30 (V3) and 7.25
    // (V4), so the injected write fault hits the 30 part.
    invoiceOf(1301, 52, {{1, 1, 100}, {2, 1, 50}, {1, 2, 30}, {2, 2, 7.25}});
    station.storage().failWrite("Ventas", 3, 90);
    // The beep count is taken before the run so the later check proves the failure itself beeped.
    const int beeps = station.messages().beeps();
    EXPECT_EQ(postParts(Family::Apross, 1301, 52, 1, kYear, windows), PartsEnd::Ended);
    // Faults are cleared before reading back, so the checks below see the stored state rather than
    // the injected fault.
    station.storage().clearFaults();
    EXPECT_EQ(salesFrom(0).size(), 2u);
    EXPECT_EQ(windows.partNotices, (std::vector<std::string>{"Fact.Diálisis Obligatorios", "Fact.Diálisis Voluntarios"}));
    // Only the two surviving sales advanced their counters.
    EXPECT_EQ(counterValue(8, 0), 2);
    EXPECT_EQ(counterValue(2, kYear), 2);
    // Two movements with two entries each remain, and the balance holds just 100 + 50 = 150 from
    // V1 and V2.
    EXPECT_EQ(rows(rec::MovCab()).size(), 2u);
    EXPECT_EQ(rows(rec::MovCue()).size(), 4u);
    EXPECT_EQ(totalAccountDebit(), 150);
    EXPECT_EQ(postedMark(1301), 1);
    EXPECT_EQ(station.messages().last().text,
              "No se registró la Venta V3: Injected write failure");
    EXPECT_GT(station.messages().beeps(), beeps);
    for (const auto& m : station.messages().shown()) EXPECT_NE(m.text, kPartsDone);
    // The failed part must not leave a transaction open behind it.
    EXPECT_FALSE(station.storage().inTransaction());
}

TEST_F(PartPosting, RefusalsPostNothing) {
    const struct {
        const char* name;
        std::function<void(PartPosting&)> arrange;
        short coverage;
        PartsEnd end;
        std::string message;
    } cases[] = {
        {"no accounting folder", [](PartPosting&) { GLO::PathSCont.clear(); }, 52, PartsEnd::Ended,
         kNoAccountingFolder},
        {"coverage missing", [](PartPosting&) {}, 99, PartsEnd::CoverageMissing, kCoverageMissing},
        {"coverage without its third party",
         [](PartPosting& t) {
             // Coverage 52's third party is set to 0 and written back. It is not restored, so the
             // next case also runs with it and still expects the already-posted refusal.
             rt::DataFile& m = t.file(t.MUT);
             m.rec().clear();
             m.rec().set(t.MUT.CODIGO, 52);
             ASSERT_EQ(m.get(t.MUT.KeyCodigoMutual), 0);
             m.rec().set(t.MUT.TERCERO, 0.0);
             ASSERT_EQ(m.put(), 0);
         },
         52, PartsEnd::Ended, "No ha ingresado el Código Contable del Tercero Deudor..."},
        {"posted already, No",
         [](PartPosting& t) {
             const auto& F = rec::FactCab();
             rt::DataFile& h = t.file(F);
             h.rec().clear();
             h.rec().set(F.CODIGO, 1401);
             ASSERT_EQ(h.get(F.KeyCodigoRelation), 0);
             // A BY2 mark of 1 makes the invoice count as already posted, and the queued "No"
             // answers the question that follows.
             h.rec().set(F.BY2, 1);
             ASSERT_EQ(h.put(), 0);
             t.station.messages().answer(rt::ButtonNo);
         },
         52, PartsEnd::Ended, kAlreadyPosted},
    };
    // All refusal cases use this one invoice, so nothing any case posts may be left behind for the
    // next one.
    invoiceOf(1401, 52, {{1, 1, 100}});
    for (const auto& c : cases) {
        const std::string folder = GLO::PathSCont;
        c.arrange(*this);
        // The snapshot is taken after arranging, so only what `postParts` writes can make it
        // differ.
        const std::string before = everything();
        EXPECT_EQ(postParts(Family::Apross, 1401, c.coverage, 1, kYear, windows), c.end) << c.name;
        EXPECT_EQ(station.messages().last().text, c.message) << c.name;
        EXPECT_TRUE(rows(V).empty()) << c.name;
        EXPECT_TRUE(windows.partNotices.empty()) << c.name;
        EXPECT_EQ(everything(), before) << c.name;
        GLO::PathSCont = folder;
    }
}

}  // namespace

namespace {

// The window's "Aceptar": without a choice, or on a coverage not found, it stays open for
// another try; a choice posted closes it.
TEST_F(PartPosting, TheChoiceWindowStaysOpenUntilAChoiceIsPosted) {
    // A single kind-0 line on coverage 5001, so only the final accepted choice has anything to
    // post.
    invoiceOf(1501, 5001, {{0, 0, 100}});
    const struct {
        Family family;
        short coverage;
        int choice;
        bool closes;
        std::string message;
    } cases[] = {
        {Family::Apross, 5001, -1, false, "Especifique una opción ...."},
        {Family::Profe, 5001, 0, false, "Especifique una opción ..."},
        {Family::Resto, 99, 1, false, kCoverageMissing},
        {Family::Resto, 5001, 1, true, kPartsDone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(factura::accounting::acceptChoice(c.family, 1501, c.coverage, c.choice, kYear, windows), c.closes);
        EXPECT_EQ(station.messages().last().text, c.message);
    }
    // Only the last case posts, and its one line yields exactly one sale; the refused attempts
    // before it added none.
    EXPECT_EQ(rows(V).size(), 1u);
}

}  // namespace
