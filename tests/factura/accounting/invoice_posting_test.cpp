// The posting of one invoice from the billing window: every row it writes in the
// accounting folders, the header marked in the same transaction, the counters that
// continue after the highest number used, the checks and questions in front of it, and
// failures that leave both folders as they were.
#include "factura/accounting/invoice_posting.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>

#include "factura/accounting/accounting_folder.h"
#include "factura/accounting/posting_files.h"
#include "matriz/insurers/accounting_files.h"
#include "records/accounting.h"
#include "records/accounting_posting.h"
#include "records/globals.h"
#include "records/mut_ctble.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/window/end_window.h"
#include "support/full_disk.h"

namespace {

namespace fs = std::filesystem;
using namespace factura::accounting;

// The fixture keeps references to the three file definitions the checks use most.
class InvoicePosting : public testing_support::AccountingFolder {
public:
    const rec::MutCtbleFile& M = rec::MutCtble();
    const rec::VentasFile& V = rec::Ventas();
    const rec::FactCabFile& F = rec::FactCab();

    void SetUp() override {
        ASSERT_EQ(parameters([](rt::Record&) {}), 0);
        invoice(1201, 27, {60, 40});
    }
    // The coverage's parameters at the centre: "Neto No Gravado" on 4.1.10.20.003, the
    // total on 1.1.20.10.005, third party 700, voucher type FCA; then `change`.
    int parameters(const std::function<void(rt::Record&)>& change) {
        // AFECTACION 2 selects CTANOGRAVADO. All four kind accounts are filled, so a test can
        // change the kind alone. `change` runs last, so it overrides any value set here.
        return add(M, [&](rt::Record& r) {
            r.set(M.CODIGO, 27);
            r.set(M.CENTRO, 12);
            r.set(M.NOMBRE, "PAMI");
            r.set(M.TERCERO, 700.0);
            r.set(M.COMPROBANTE, "FCA");
            r.set(M.AFECTACION, 2);
            r.set(M.CTAGRAVADO, 411010001);
            r.set(M.CTANOGRAVADO, 411020003);
            r.set(M.CTAEXENTA, 411030001);
            r.set(M.CTABC, 411040001);
            r.set(M.CTATOTAL, 112010005);
            change(r);
        });
    }
    // The row is found by its key, centre 12 then code 27, and written back with put. The get must
    // succeed, so the row has to exist.
    void changeParameters(const std::function<void(rt::Record&)>& change) {
        rt::DataFile& f = file(M);
        f.rec().clear();
        f.rec().set(M.CENTRO, 12);
        f.rec().set(M.CODIGO, 27);
        ASSERT_EQ(f.get(M.KeyCtroMut), 0);
        change(f.rec());
        ASSERT_EQ(f.put(), 0);
    }
    void changeHeader(const std::function<void(rt::Record&)>& change) {
        rt::DataFile& f = file(F);
        f.rec().clear();
        f.rec().set(F.CODIGO, 1201);
        ASSERT_EQ(f.get(F.KeyCodigoRelation), 0);
        change(f.rec());
        ASSERT_EQ(f.put(), 0);
    }
    // The header as the billing window's list hands it over.
    bool post() {
        // Only the code is set, so postInvoice has to read the rest of the header itself.
        file(F).rec().clear();
        file(F).rec().set(F.CODIGO, 1201);
        return postInvoice(windows, kYear);
    }
    // Uses its own cursor, so the buffer of file(F) is not disturbed. Returns BY2, or -1 when the
    // header cannot be found.
    long posted() {
        rt::FileCursor c(file(F));
        c.rec().set(F.CODIGO, 1201);
        return c.get(F.KeyCodigoRelation) == 0 ? long(c.rec().getLong(F.BY2)) : -1;
    }
    std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (const auto& m : station.messages().shown()) texts.push_back(m.text);
        return texts;
    }
    // Account -> (debit, credit) of month slot `slot`, over every balance row.
    std::map<long, std::pair<double, double>> balances(int slot) {
        // Each balance row gives its account's debit and credit in one month slot. Slots come from
        // the debe(slot) and haber(slot) fields.
        const auto& S = rec::Saldos();
        std::map<long, std::pair<double, double>> out;
        for (const rt::Record& r : rows(S))
            out[long(r.getLong(S.CUENTA))] = {r.getReal(S.debe(slot)), r.getReal(S.haber(slot))};
        return out;
    }
};

TEST_F(InvoicePosting, WritesTheSaleItsRowsEntryLinesCountersAndBalancesAndMarksTheHeader) {
    // Seeded counters: code 8 at 41 gives sale key V42, code 2 for 2024 at 9 gives key 10, and
    // code 3 at 5 gives entry number 6. The 2023 row must stay at 500.
    counter(8, 0, 41);
    counter(2, kYear, 9);
    counter(2, 2023, 500);
    counter(3, 0, 5);
    ASSERT_TRUE(post());

    // The confirmation question is the only message. The concept prompt is a window, not a
    // message.
    EXPECT_EQ(messages(), std::vector<std::string>{kAskPost});
    EXPECT_EQ(station.messages().shown()[0].title, "ADVERTENCIA !");
    EXPECT_EQ(windows.proposed, std::vector<std::string>{"Fact.PAMI 03/2024"});
    // The prompt came before the transaction opened, so the clerk's answer never holds the
    // accounting folders locked.
    EXPECT_FALSE(windows.askedInsideTransaction);
    EXPECT_EQ(windows.postedNotices, 1);
    EXPECT_EQ(posted(), 1);

    const long date = rt::date(2024, 3, 15);
    const auto sales = rows(V);
    ASSERT_EQ(sales.size(), 1u);
    const rt::Record& s = sales[0];
    EXPECT_EQ(s.getReal(V.CLIENTE), 700);
    EXPECT_EQ(s.getLong(V.FECHA), date);
    EXPECT_EQ(s.getLong(V.FECHA2), date);
    EXPECT_EQ(s.getLong(V.CNT_FECHA), date);
    // The due date is 30 days after the invoice date.
    EXPECT_EQ(s.getLong(V.VENCIMIENTO), date + 30);
    EXPECT_EQ(s.getString(V.TIPO), "FCA");
    // The voucher "000100000345" read as a number loses its leading zeros, giving 100000345.
    EXPECT_EQ(s.getReal(V.NRO), 100000345);
    EXPECT_EQ(s.getString(V.CONCEPTO), "Fact.PAMI 03/2024");
    EXPECT_EQ(s.getReal(V.NETOG), 0);
    // Kind 2 puts the whole total of 100 in NETONG and leaves the other three columns at 0.
    EXPECT_EQ(s.getReal(V.NETONG), 100);
    EXPECT_EQ(s.getReal(V.EXENTAS), 0);
    EXPECT_EQ(s.getReal(V.FACTB), 0);
    EXPECT_EQ(s.getString(V.CLAVE), "V42");
    EXPECT_EQ(s.getReal(V.CNT_EJERCI), 2024);
    EXPECT_EQ(s.getReal(V.CNT_CLAVE), 10);
    EXPECT_EQ(s.getString(V.CNT_CLASE), "VE");
    EXPECT_EQ(s.getString(V.CUENTA_TOTAL), "112010005");
    EXPECT_EQ(s.getString(V.PERIODO), std::to_string(rt::date(2024, 3, 1)));
    EXPECT_EQ(s.getString(V.USUARIO), "CAJERA DE FACTURACIO");
    EXPECT_EQ(s.getLong(V.ESTADO), 'F');
    EXPECT_EQ(s.getLong(V.FECHA_ALTA), rt::today());
    for (rt::Fld one : {V.CUOTAS, V.DB_CR, V.CNT_CONTA, V.ES_DEUDA}) EXPECT_EQ(s.getReal(one), 1);
    EXPECT_EQ(s.getString(V.TEXTO1), "");

    const auto& VEN = rec::VenCta();
    const auto accountRows = rows(VEN);
    // Two sale rows are written: the income row with the kind's column 2 and account, then the
    // total row with column 8 on the total account.
    ASSERT_EQ(accountRows.size(), 2u);
    EXPECT_EQ(accountRows[0].getString(VEN.CLAVE), "V42");
    EXPECT_EQ(accountRows[0].getReal(VEN.COLUMNA), 2);
    EXPECT_EQ(accountRows[0].getLong(VEN.CUENTA), 411020003);
    EXPECT_EQ(accountRows[0].getReal(VEN.IMPORTE), 100);
    EXPECT_EQ(accountRows[1].getString(VEN.CLAVE), "V42");
    EXPECT_EQ(accountRows[1].getReal(VEN.COLUMNA), 8);
    EXPECT_EQ(accountRows[1].getLong(VEN.CUENTA), 112010005);
    EXPECT_EQ(accountRows[1].getReal(VEN.IMPORTE), 100);

    const auto& MOV = rec::MovCab();
    const auto entries = rows(MOV);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].getString(MOV.CLASE), "VE");
    EXPECT_EQ(entries[0].getString(MOV.TIPO), "MI");
    EXPECT_EQ(entries[0].getReal(MOV.NUMERO), 6);
    EXPECT_EQ(entries[0].getReal(MOV.CLAVE), 10);
    EXPECT_EQ(entries[0].getLong(MOV.FECHA), date);
    EXPECT_EQ(entries[0].getString(MOV.CONCEPTO), "Fact.PAMI 03/2024");
    EXPECT_EQ(entries[0].getLong(MOV.ESTADO), 'F');
    EXPECT_EQ(entries[0].getLong(MOV.FECHA2), 0);

    const auto& MCUE = rec::MovCue();
    const auto lines = rows(MCUE);
    ASSERT_EQ(lines.size(), 2u);
    const struct {
        long account;
        double debe, haber;
    } expectedLines[] = {{112010005, 100, 0}, {411020003, 0, 100}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[i].getReal(MCUE.CLAVE), 10);
        EXPECT_EQ(lines[i].getLong(MCUE.CUENTA), expectedLines[i].account);
        EXPECT_EQ(lines[i].getReal(MCUE.DEBE), expectedLines[i].debe);
        EXPECT_EQ(lines[i].getReal(MCUE.HABER), expectedLines[i].haber);
        EXPECT_EQ(lines[i].getString(MCUE.TIPO), "FCA");
        EXPECT_EQ(lines[i].getReal(MCUE.NRO), 100000345);
        EXPECT_EQ(lines[i].getReal(MCUE.TERCERO), 700);
        EXPECT_EQ(lines[i].getLong(MCUE.VENCIMIENTO), date + 30);
    }

    // Each counter used moves on by one, and the 2023 counter of code 2 is untouched.
    EXPECT_EQ(counterValue(8, 0), 42);
    EXPECT_EQ(counterValue(2, kYear), 10);
    EXPECT_EQ(counterValue(2, 2023), 500);
    EXPECT_EQ(counterValue(3, 0), 6);

    // March is slot 3 of a year from January: the debit on the total account and its
    // parents, the credit on the income account and its parents.
    const std::map<long, std::pair<double, double>> march = {
        {112010005, {100, 0}}, {100000000, {100, 0}}, {110000000, {100, 0}}, {112000000, {100, 0}},
        {112010000, {100, 0}}, {411020003, {0, 100}}, {400000000, {0, 100}}, {410000000, {0, 100}},
        {411000000, {0, 100}}, {411020000, {0, 100}}};
    // 15 March falls in slot 3. Each account reaches itself and its distinct parents, for example
    // 112010005 to 100000000, 110000000, 112000000 and 112010000.
    EXPECT_EQ(balances(3), march);
    // No other month slot gets any amount.
    for (const auto& [account, amounts] : balances(2)) EXPECT_EQ(amounts, std::make_pair(0.0, 0.0)) << account;
}

TEST_F(InvoicePosting, EachPostingKindFillsItsOwnColumn) {
    const struct {
        int kind;
        rt::Fld column;
        double rowColumn;
        long account;
    } cases[] = {{1, V.NETOG, 1, 411010001}, {2, V.NETONG, 2, 411020003}, {3, V.EXENTAS, 3, 411030001},
                 {4, V.FACTB, 7, 411040001}};
    // Each kind gets its own invoice and its own voucher number, so no posting collides with an
    // earlier sale of the same voucher.
    long code = 1300;
    for (const auto& c : cases) {
        // Only the kind changes. All four kind accounts stay filled from SetUp.
        changeParameters([&](rt::Record& r) { r.set(M.AFECTACION, c.kind); });
        ++code;
        invoice(code, 27, {100}, std::to_string(code));
        file(F).rec().clear();
        file(F).rec().set(F.CODIGO, code);
        ASSERT_TRUE(postInvoice(windows, kYear)) << c.kind;
        const rt::Record sale = rows(V).back();
        for (rt::Fld col : {V.NETOG, V.NETONG, V.EXENTAS, V.FACTB})
            EXPECT_EQ(sale.getReal(col), col == c.column ? 100 : 0) << "kind " << c.kind;
        // The income row is second to last because the total row is written after it.
        const rt::Record income = rows(rec::VenCta()).at(rows(rec::VenCta()).size() - 2);
        EXPECT_EQ(income.getReal(rec::VenCta().COLUMNA), c.rowColumn) << c.kind;
        EXPECT_EQ(income.getLong(rec::VenCta().CUENTA), c.account) << c.kind;
    }
}

// The checks pass on the invoice's centre's parameters; the posting uses the same row, never
// those of the centre the window happens to be on.
TEST_F(InvoicePosting, ThePostingUsesTheParametersOfTheInvoicesCentre) {
    // A second row for coverage 27 at centre 13 differs in name, kind and total account. Moving
    // the window to centre 13 must change nothing in the sale.
    ASSERT_EQ(parameters([&](rt::Record& r) {
                  r.set(M.CENTRO, 13);
                  r.set(M.NOMBRE, "PAMI CENTRO 13");
                  r.set(M.AFECTACION, 1);
                  r.set(M.CTATOTAL, 112010009);
              }),
              0);
    GLO::Cuenta = 13;
    ASSERT_TRUE(post());
    EXPECT_EQ(windows.proposed, std::vector<std::string>{"Fact.PAMI 03/2024"});
    const rt::Record sale = rows(V).back();
    EXPECT_EQ(sale.getReal(V.NETONG), 100) << "centre 12 posts as Neto No Gravado";
    EXPECT_EQ(sale.getReal(V.NETOG), 0);
    EXPECT_EQ(sale.getString(V.CUENTA_TOTAL), "112010005");
}

// No counter row yet: each continues after the highest number the accounting files hold
// (the purchases and sales of the year, the year's journal, the sale keys), so no
// movement, minutes entry or sale key is given twice.
TEST_F(InvoicePosting, MissingCountersContinueAfterTheHighestNumberUsed) {
    // Sale V17 of 2024 has key 60. The purchases hold 57 for 2024 and 80 for 2023, so the 2024 key
    // continues at max(60, 57) + 1 = 61 and the 2023 purchase is ignored.
    ASSERT_EQ(add(V, [&](rt::Record& r) {
                  r.set(V.CLAVE, "V17");
                  r.set(V.CLIENTE, 1.0);
                  r.set(V.CNT_EJERCI, 2024.0);
                  r.set(V.CNT_CLAVE, 60.0);
              }),
              0);
    const auto& C = rec::AliasCompras();
    for (auto [year, key] : {std::pair{2024.0, 57.0}, std::pair{2023.0, 80.0}})
        ASSERT_EQ(add(C, [&](rt::Record& r) {
                      r.set(C.CNT_EJERCI, year);
                      r.set(C.CNT_CLAVE, key);
                  }),
                  0);
    const auto& MOV = rec::MovCab();
    // Minutes entry MI 12 gives the next entry number 13. Entry AS 40 of another type does not
    // count.
    for (auto [type, number] : {std::pair{"MI", 12.0}, std::pair{"AS", 40.0}})
        ASSERT_EQ(add(MOV, [&](rt::Record& r) {
                      r.set(MOV.TIPO, type);
                      r.set(MOV.NUMERO, number);
                      r.set(MOV.CLAVE, 3.0);
                  }),
                  0);
    ASSERT_TRUE(post());
    // The sale-key counter continues after V17 as 18, giving V18.
    EXPECT_EQ(counterValue(8, 0), 18);
    EXPECT_EQ(counterValue(2, kYear), 61);
    EXPECT_EQ(counterValue(3, 0), 13);
    const rt::Record sale = rows(V).back();
    EXPECT_EQ(sale.getString(V.CLAVE), "V18");
    EXPECT_EQ(sale.getReal(V.CNT_CLAVE), 61);
    EXPECT_EQ(rows(MOV).back().getReal(MOV.NUMERO), 13);
    const auto& N = rec::Numera();
    std::set<std::string> descriptions;
    for (const rt::Record& r : rows(N)) descriptions.insert(r.getString(N.DESCRIPCION));
    // The missing counters are created with these three descriptions.
    EXPECT_EQ(descriptions, (std::set<std::string>{"Numerador Clave Ventas", "Numerador de Movimientos Conta",  // 30 characters
                                                   "Numerador de Minutas"}));
}

// With nothing in any file, each counter starts at 1 and the first sale key is V1.
TEST_F(InvoicePosting, AnEmptyAccountingSystemStartsEveryCounterAtOne) {
    ASSERT_TRUE(post());
    EXPECT_EQ(rows(V).at(0).getString(V.CLAVE), "V1");
    EXPECT_EQ(counterValue(2, kYear), 1);
    EXPECT_EQ(counterValue(3, 0), 1);
}

// No answer keeps the proposal. An empty answer is kept as empty. A long answer is cut to 30
// characters, and the sale, the entry header and the entry lines all get the same text.
TEST_F(InvoicePosting, TheClerksConceptIsTakenAsTypedCutTo30) {
    const struct {
        std::optional<std::string> typed;
        std::string sale, entry;
    } cases[] = {
        {std::nullopt, "Fact.PAMI 03/2024", "Fact.PAMI 03/2024"},
        {std::string(""), "", ""},
        {std::string("Prestaciones de diálisis de marzo 2024"), "Prestaciones de diálisis de ma",
         "Prestaciones de diálisis de ma"},
    };
    long code = 1400;
    for (const auto& c : cases) {
        windows.typed = c.typed;
        ++code;
        invoice(code, 27, {10}, std::to_string(code));
        file(F).rec().clear();
        file(F).rec().set(F.CODIGO, code);
        ASSERT_TRUE(postInvoice(windows, kYear));
        EXPECT_EQ(rows(V).back().getString(V.CONCEPTO), c.sale);
        EXPECT_EQ(rows(rec::MovCab()).back().getString(rec::MovCab().CONCEPTO), c.entry);
        EXPECT_EQ(rows(rec::MovCue()).back().getString(rec::MovCue().CONCEPTO), c.entry);
    }
}

// Every check in front of the posting stops it with its message, nothing written.
TEST_F(InvoicePosting, EachCheckStopsThePostingWithItsMessage) {
    const struct {
        const char* name;
        std::function<void(InvoicePosting&)> arrange;
        std::string message;
    } cases[] = {
        {"no accounting folder", [](InvoicePosting&) { GLO::PathSCont = "  "; }, kNoAccountingFolder},
        {"annulled", [](InvoicePosting& t) { t.changeHeader([&](rt::Record& r) { r.set(t.F.ESTADO, 2); }); },
         "La factura que intenta contabilizar se encuentra anulada"},
        {"not numbered",
         [](InvoicePosting& t) { t.changeHeader([&](rt::Record& r) { r.set(t.F.NROCOMPROBANTE, "0000-00000000"); }); },
         "Por favor numere la factura que desea Contabilizar ..."},
        {"posted already, No",
         [](InvoicePosting& t) {
             t.changeHeader([&](rt::Record& r) { r.set(t.F.BY2, 1); });
             t.station.messages().answer(rt::ButtonNo);
         },
         kAlreadyPosted},
        {"no parameters", [](InvoicePosting& t) { t.changeParameters([&](rt::Record& r) { r.set(t.M.CENTRO, 13); }); },
         "Cobertura no hallada..."},
        {"no third party", [](InvoicePosting& t) { t.changeParameters([&](rt::Record& r) { r.set(t.M.TERCERO, 0.0); }); },
         "No ha ingresado el Código Contable del Tercero Deudor..."},
        {"no voucher type",
         [](InvoicePosting& t) { t.changeParameters([&](rt::Record& r) { r.set(t.M.COMPROBANTE, ""); }); },
         "No ha ingresado el Tipo de comprobante Contable del Tercero Deudor..."},
        {"no posting kind", [](InvoicePosting& t) { t.changeParameters([&](rt::Record& r) { r.set(t.M.AFECTACION, 0); }); },
         "No ha ingresado el Tipo de Afectación Contable del Tercero Deudor..."},
        {"no account of the kind",
         [](InvoicePosting& t) { t.changeParameters([&](rt::Record& r) { r.set(t.M.CTANOGRAVADO, 0); }); },
         "No ha ingresado la Cuenta Contable relacionada |con la afectación contable seleccionada"},
        {"no total account", [](InvoicePosting& t) { t.changeParameters([&](rt::Record& r) { r.set(t.M.CTATOTAL, 0); }); },
         "No ha ingresado la Cuenta Contable del total del Comprobante"},
        {"not confirmed", [](InvoicePosting& t) { t.station.messages().answer(rt::ButtonNo); }, kAskPost},
    };
    // `before` is the state before any case. Each case must also leave the snapshot it started
    // from, so the restore at the end of the loop has to undo exactly what `arrange` did.
    const std::string before = everything();
    for (const auto& c : cases) {
        // The folder is saved before `arrange`, because the first case blanks it.
        const std::string folder = GLO::PathSCont;
        const std::string snapshot = everything();
        c.arrange(*this);
        // The count is taken after `arrange`, so the check below requires post() itself to show a
        // message.
        const size_t shown = station.messages().shown().size();
        EXPECT_FALSE(post()) << c.name;
        ASSERT_GT(station.messages().shown().size(), shown) << c.name;
        EXPECT_EQ(station.messages().last().text, c.message) << c.name;
        // No check may reach the concept prompt, so nothing is proposed.
        EXPECT_TRUE(windows.proposed.empty()) << c.name;
        EXPECT_TRUE(rows(V).empty()) << c.name;
        // Put the folder back as it was for the next case.
        GLO::PathSCont = folder;
        // The header goes back to state 1, not posted, with its numbered voucher. This undoes the
        // annulled, not-numbered and posted-already cases.
        changeHeader([&](rt::Record& r) {
            r.set(F.ESTADO, 1);
            r.set(F.BY2, 0);
            r.set(F.NROCOMPROBANTE, "000100000345");
        });
        // The "no parameters" case moved the row to centre 13, and the other cases blanked fields
        // at centre 12. Both rows are erased when present, and a fresh standard row is added.
        file(M).rec().clear();
        file(M).rec().set(M.CENTRO, 13);
        file(M).rec().set(M.CODIGO, 27);
        if (file(M).get(M.KeyCtroMut) == 0) {
            ASSERT_EQ(file(M).erase(), 0);
        }
        file(M).rec().clear();
        file(M).rec().set(M.CENTRO, 12);
        file(M).rec().set(M.CODIGO, 27);
        if (file(M).get(M.KeyCtroMut) == 0) {
            ASSERT_EQ(file(M).erase(), 0);
        }
        ASSERT_EQ(parameters([](rt::Record&) {}), 0);
        EXPECT_EQ(everything(), snapshot) << c.name;
    }
    EXPECT_EQ(everything(), before);
}

// Both limits of the fiscal year are inside it; a day beyond fails the posting, which is
// rolled back and ends the billing window.
TEST_F(InvoicePosting, TheInvoiceDateMustLieInTheFiscalYear) {
    // 1 January and 31 December post. One day outside either end throws EndWindow with the
    // fiscal-year message.
    const struct {
        long date;
        bool posts;
    } cases[] = {{rt::date(2024, 1, 1), true}, {rt::date(2024, 12, 31), true}, {rt::date(2025, 1, 1), false},
                 {rt::date(2023, 12, 31), false}};
    long code = 1500;
    for (const auto& c : cases) {
        ++code;
        invoice(code, 27, {10}, std::to_string(code));
        rt::DataFile& h = file(F);
        // The date is rewritten on the buffer invoice() left filled. The buffer is then reset to
        // the code alone, as post() does.
        h.rec().set(F.FECHA, c.date);
        ASSERT_EQ(h.put(), 0);
        h.rec().clear();
        h.rec().set(F.CODIGO, code);
        const size_t sales = rows(V).size();
        if (c.posts) {
            EXPECT_TRUE(postInvoice(windows, kYear)) << c.date;
            EXPECT_EQ(rows(V).size(), sales + 1);
        } else {
            EXPECT_THROW(postInvoice(windows, kYear), rt::EndWindow) << c.date;
            EXPECT_EQ(station.messages().last().text,
                      "La Fecha de la factura que desea registrar |se encuentra fuera del Ejercicio Contable  |EL "
                      "PROCESO SE ABORTARÁ ...");
            // A refused date adds no sale.
            EXPECT_EQ(rows(V).size(), sales);
        }
    }
}

// A sale the sales file refuses says why, and nothing of the posting stays, counters
// included: the voucher is said to be posted already only when a sale of it is there; a
// sale key the counter gives again is the counter's fault.
TEST_F(InvoicePosting, ARefusedSaleSaysWhyAndLeavesNothing) {
    // Invoice 1202 is posted first on an empty system, so it takes sale key V1. The cases below
    // depend on that.
    invoice(1202, 27, {50}, "000100000346");
    ASSERT_TRUE(post());
    const auto& N = rec::Numera();
    const struct {
        const char* why;
        long invoice;
        long saleCounter;  // the counter's number before the posting; -1: as it stands
        std::string said;
    } cases[] = {
        {"the voucher posted again", 1201, -1,
         "Probablemente la Factura Tipo: FCA Nro.: 0001-00000345 YA LA POSEE REGISTRADA"},
        {"a sale key given again", 1202, 0, "La clave de Venta V1 ya está registrada: revise el Numerador Clave Ventas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Setting counter 8 back to 0 makes the next sale key V1 again, which collides with 1202's
        // sale.
        if (c.saleCounter >= 0) {
            rt::DataFile& n = file(N);
            n.rec().clear();
            n.rec().set(N.CODIGO, 8);
            n.rec().set(N.EJERCICIO, 0);
            ASSERT_EQ(n.get(N.KEYCODIGO), 0);
            n.rec().set(N.NUMERO, c.saleCounter);
            ASSERT_EQ(n.put(), 0);
        }
        const std::string before = everything();
        // Yes to the posted-already question, if it is asked, so the posting goes on to the sale
        // write.
        station.messages().answer(rt::ButtonYes);  // posted already: go on
        file(F).rec().clear();
        file(F).rec().set(F.CODIGO, c.invoice);
        EXPECT_THROW(postInvoice(windows, kYear), rt::EndWindow);
        const auto& shown = station.messages().shown();
        ASSERT_GE(shown.size(), 3u);
        // The generic load error with code 40 comes just before the message that says why.
        EXPECT_EQ(shown[shown.size() - 2].text, "Error al Cargar Venta...40");
        EXPECT_EQ(shown.back().text, c.said);
        EXPECT_EQ(everything(), before);
    }
}

// A failed write anywhere, in the accounting folders or in the data folder's header,
// leaves both as they were, the counters included.
TEST_F(InvoicePosting, AFailedWriteInEitherFolderLeavesBothAsTheyWere) {
    // The three counters exist beforehand, so each Numera write below updates a present row.
    counter(8, 0, 41);
    counter(2, kYear, 9);
    counter(3, 0, 5);
    const struct {
        const char* file;
        int nth;
        std::string message;
    } cases[] = {
        {"Numera", 1, "Error al actualizar número del Comprobante: 90"},
        {"Numera", 2, "Error al Actualizar Numeración Movimientos Contables: 90"},
        {"Numera", 3, "Error al Numerar MINUTAS: 90"},
        {"VenCta", 2, "Error al grabar Cuentas de Ventas:  90"},
        {"MovCab", 1, "Error al actualizar Czal. de Movimientos Contables..90"},
        {"MovCue", 2, "Error al actualizar Cuerpo de Movimientos Contables..90"},
        {"Saldos", 7, "Error al agregar CUENTA SALDO ...90"},
        {"Ventas", 1, "No se registró la Venta V42: Injected write failure"},
        {"FactCab", 1, "Error de actualización en Factura Cabezal...90"},
    };
    const std::string before = everything();
    for (const auto& c : cases) {
        // The nth write to the named file fails with code 90. Faults are cleared straight after,
        // so the checks and the next case write normally.
        station.storage().failWrite(c.file, c.nth, 90);
        EXPECT_THROW(post(), rt::EndWindow) << c.file << " " << c.nth;
        station.storage().clearFaults();
        EXPECT_EQ(station.messages().last().text, c.message) << c.file << " " << c.nth;
        EXPECT_EQ(everything(), before) << c.file << " " << c.nth;
        // A failure must not leave a transaction open, or the next case would run inside it.
        EXPECT_FALSE(station.storage().inTransaction());
    }
}

// The accounting folders' disk filling up at each of the posting's writes in turn:
// wherever the posting stops, it says the disk is full and where, never that the voucher
// is posted already, and both folders stay as they were; with room enough it posts.
TEST_F(InvoicePosting, APostingFailedOnAFullDiskSaysSoAndLeavesBothFoldersAsTheyWere) {
    const std::string before = everything();
    const std::string full = "No hay espacio en el disco para escribir en " + accounting.path().string();
    std::set<std::string> stoppedAt;
    bool posted = false;
    // Room grows by one step per attempt until the posting fits, for at most 300 attempts.
    for (int room = 0; room < 300 && !posted; ++room) {
        SCOPED_TRACE(room);
        const size_t seen = station.messages().shown().size();
        {
            // The filler lives only inside this block, so the space is freed before the checks
            // read the files.
            testing_support::full_disk::Filled disk(accounting.path(), room);
            try {
                // A failure ends the window by throwing EndWindow. It is caught so the loop can
                // inspect what was shown.
                posted = post();
            } catch (const rt::EndWindow&) {
            }
        }
        if (posted) break;
        const auto& shown = station.messages().shown();
        bool told = false;
        for (size_t i = seen; i < shown.size(); ++i) {
            const std::string& text = shown[i].text;
            EXPECT_EQ(text.find("YA LA POSEE REGISTRADA"), std::string::npos) << text;
            // The full-disk text follows a "|". The text before it names the stage that stopped,
            // and each stage is collected in stoppedAt.
            const auto at = text.find("|" + full);
            if (at == std::string::npos) continue;
            told = true;
            stoppedAt.insert(text.substr(0, at));
        }
        EXPECT_TRUE(told) << shown.back().text;
        // Every failed attempt must leave the accounting folders exactly as they were before the
        // test.
        EXPECT_EQ(everything(), before);
    }
    EXPECT_TRUE(posted) << "with room enough the posting goes through";
    // At least one attempt must have stopped at the sale write.
    EXPECT_TRUE(stoppedAt.contains("Error al Cargar Venta...90")) << ::testing::PrintToString(stoppedAt);
}

// Another station reading the sales when the posting commits keeps the commit from
// happening: the posting is rolled back in every folder and the window ends.
TEST_F(InvoicePosting, AFailedCommitLeavesBothFoldersAsTheyWere) {
    const std::string before = everything();
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2((principa / rt::Storage::folderDatabaseName()).c_str(), &reader, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    // Its read begins before the posting's transaction and lasts beyond it.
    windows.whileAsked = [&] {
        // The reader starts its read inside the prompt, before the posting's transaction. It keeps
        // the read open until after the posting fails, so the commit cannot complete.
        ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    };
    EXPECT_THROW(post(), rt::EndWindow);
    // The reader's read ends only once the posting has thrown.
    sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    // rfind with position 0 tests for a prefix, so text after the fixed start is allowed.
    EXPECT_EQ(station.messages().last().text.rfind("Error al confirmar la contabilización...", 0), 0u)
        << station.messages().last().text;
    EXPECT_FALSE(station.storage().inTransaction());
    EXPECT_EQ(everything(), before);
}

// The journal of a fiscal year the accounting system has not opened is not made by the
// posting: it names the missing file and posts nothing.
TEST_F(InvoicePosting, AMissingAccountingFileIsNamedNeverMade) {
    // The 2024 journal files are closed by hand. Their count is set to 0 and they are taken out of
    // `held`, so TearDown does not release them again.
    for (rt::DataFile* f : {&file(rec::MovCab()), &file(rec::MovCue())}) {
        ASSERT_EQ(f->used, 1);
        f->used = 0;
        ASSERT_EQ(f->close(), 0);
        std::erase(held, f);
    }
    // Naming the 2025 files points the journal globals at a year whose files were never created.
    namePostingFiles(2025);
    file(F).rec().clear();
    file(F).rec().set(F.CODIGO, 1201);
    EXPECT_FALSE(postInvoice(windows, 2025));
    EXPECT_EQ(station.messages().last().text, std::string(matriz::insurers::kMissingAccountingFile) + GLO::MovCab);
    // The posting must not create the 2025 folder.
    EXPECT_FALSE(fs::exists(principa / "2025"));
    // The 2024 names are put back for the rest of the fixture's teardown.
    namePostingFiles(kYear);
}

}  // namespace
