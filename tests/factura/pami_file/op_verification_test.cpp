// The OP verification of an invoice: the checks of one order as a table of cases (modules
// against the dialysis type, the register's codes and where they may stand, the attention
// dates' sequence); the walk over a small invoice with an OP linked to another affiliate,
// a transport line passed over and a patient on two lines; and the findings list, read
// page by page without a display.
#include <gtest/gtest.h>

#include "factura/pami_file/op_verification.h"
#include "pami_folder.h"
#include "records/fac_cue.h"
#include "records/pamiops.h"
#include "records/pract_indicadas_op.h"
#include "records/verifica_ops.h"
#include "runtime/values/date.h"
#include "shared/browse/browse_logic.h"

namespace {

using namespace factura::pami_file;
using pami_testing::kCentre;
using pami_testing::OrderSpec;

// Shorthand for the indicated-practices layout the orders are written in.
const auto& PRA() { return rec::PractIndicadasOP(); }

// A date in March 2024: march(5) is 5 March 2024.
long march(int day) { return rt::date(2024, 3, day); }

// Each case sets the order's flags to 1 and its attention dates slot by slot, and builds a
// register row from the two codes unless codes is empty. checkOrder must then give exactly the
// listed findings in that order, together with the noPractice mark.
TEST(OrderChecks, EachCheckOfOneOrder) {
    struct Case {
        const char* what;
        std::vector<rt::Fld> flags;
        int dialysis;
        std::optional<std::pair<double, double>> codes;  // the register row's two practices; none: not registered
        std::vector<long> dates;
        std::vector<std::string> findings;
        bool noPractice = false;
    };
    const auto& P = PRA();
    // Fields in order: name, flags set, dialysis type, register codes, attention dates, expected
    // findings, no-practice mark. For example, 960194 in the first field authorises the module,
    // while 960188 in the second field alone does not; with MODULOTIPO9 and MODULOTIPO8 both set,
    // only the first one is judged against type 1.
    const Case cases[] = {
        {"module authorised by its second code", {P.MODULOTIPO1}, 2, {{960194, 0}}, {}, {}},
        {"module code only in the second field", {P.MODULOTIPO1}, 2, {{0, 960188}}, {}, {kPracticeNotAuthorised}},
        {"admission code in either field", {P.MODULOTIPO1, P.PRACTICAINGRESO1}, 2, {{960188, 270210}}, {}, {}},
        {"admission code in the first field", {P.PRACTICAINGRESO2}, 2, {{270211, 0}}, {}, {}},
        {"not registered: nothing authorised", {P.MODULOTIPO2}, 2, std::nullopt, {}, {kPracticeNotAuthorised}},
        {"hemodiafiltration module on haemodialysis", {P.MODULOTIPO4}, 2, {{960190, 0}}, {}, {kHdfOnOtherType}},
        {"hemodiafiltration module and patient", {P.MODULOTIPO5}, 6, {{960191, 0}}, {}, {}},
        {"hemodiafiltration patient on a common module", {P.MODULOTIPO1}, 6, {{960188, 0}}, {}, {kWrongModuleForHdf}},
        {"no practice at all", {}, 2, {{960188, 0}}, {}, {}, true},
        {"no practice, hemodiafiltration patient", {}, 6, {{960188, 0}}, {}, {kWrongModuleForHdf}, true},
        {"transit counts as a practice", {P.TRANSITO}, 2, std::nullopt, {}, {}},
        {"acute spares the hemodiafiltration patient", {P.AGUDO}, 6, {{270230, 0}}, {march(3), march(5)}, {}},
        {"only the first typed module is judged",
         {P.MODULOTIPO9, P.MODULOTIPO8},
         1,
         {{960193, 0}},
         {},
         {kModuleAgainstType, kPracticeNotAuthorised}},
        {"peritoneal module on its type", {P.MODULOTIPO8}, 1, {{960192, 0}}, {}, {}},
        {"module 10 on another type", {P.MODULOTIPO10}, 8, {{270213, 0}}, {}, {kModuleAgainstType}},
        {"no first attention date", {P.AGUDOINTERNADO}, 2, {{270231, 0}}, {0, march(4)}, {kNoFirstDate}},
        {"an identical pair then an earlier date", {P.AGUDO}, 2, {{270230, 0}}, {march(5), march(5), march(3)},
         {kDatesOutOfOrder}},
        {"an identical last pair", {P.CRONICOINTERNADO}, 2, {{270232, 0}}, {march(3), march(5), march(5)},
         {kIdenticalDates}},
        {"an identical first pair", {P.AGUDO}, 2, {{270230, 0}}, {march(3), march(3), march(5)}, {kIdenticalDates}},
        {"a gap is passed over", {P.AGUDO}, 2, {{270230, 0}}, {march(9), 0, march(2)}, {}},
        {"a category order the register gives another code", {P.AGUDO}, 2, {{270231, 0}}, {march(1)},
         {kPracticeNotAuthorised}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh cleared record for each case, so no flag or date carries over from the case
        // before.
        rt::Record order(P.decl());
        order.clear();
        for (rt::Fld f : c.flags) order.set(f, 1);
        // Index n of dates goes to slot n, so a zero stays in its slot as a gap, as in the case
        // without a first attention date.
        for (std::size_t n = 0; n < c.dates.size(); ++n) order.set(P.FECHAATENCION[n], c.dates[n]);
        // Left empty when the case has no codes, which checkOrder takes as an order not found in
        // the register.
        std::optional<rt::Record> row;
        if (c.codes) {
            row.emplace(rec::PAMIOPS().decl());
            row->clear();
            row->set(rec::PAMIOPS().PRACTICA1, c.codes->first);
            row->set(rec::PAMIOPS().PRACTICA2, c.codes->second);
        }
        const OrderVerdict v = checkOrder(order, c.dialysis, row);
        EXPECT_EQ(v.findings, c.findings);
        EXPECT_EQ(v.noPractice, c.noPractice);
    }
}

class OpVerificationTest : public pami_testing::PamiFolder {
protected:
    struct Entry {
        double op;
        long long affiliate;
        int centre;
        double practice1;
    };
    // The lambda reads entries only when verifyOps calls it. It then creates the register with one
    // row per entry and returns a default RegisterUpdate.
    RegisterFetch fetch() {
        return [this] {
            const auto& P = rec::PAMIOPS();
            rt::DataFile& f = registerFile();
            EXPECT_EQ(f.create(), 0);
            EXPECT_EQ(f.open(), 0);
            for (const Entry& e : entries) {
                f.rec().clear();
                f.rec().set(P.OP, e.op);
                f.rec().set(P.NROAFILIADO, e.affiliate);
                f.rec().set(P.CODCENTRO, e.centre);
                f.rec().set(P.PRACTICA1, e.practice1);
                EXPECT_EQ(f.add(), 0);
            }
            EXPECT_EQ(f.close(), 0);
            return RegisterUpdate{};
        };
    }
    std::vector<Entry> entries;
    ControlView view;
};

TEST_F(OpVerificationTest, TheInvoicesOrdersAgainstTheRegisterAndTheLinesDialysisType) {
    const auto& P = PRA();
    // A line of dialysis type 2, the type the modules are judged against.
    line(1001, "GOMEZ JUAN", 0, [](rt::Record& r) { r.set(rec::FacCue().TIPODIALISIS, 2); });
    order(1001, OrderSpec{5001, {P.MODULOTIPO1}});
    order(1001, OrderSpec{5002, {P.MODULOTIPO4}, {}, rt::date(2023, 11, 1)});  // months back: still checked
    // OP 5001 is registered both for 1001 and for 2002, which is the linked-to-another-affiliate
    // case; 5002 carries 960190, a hemodiafiltration module on a type-2 line.
    entries = {{5001, 1001, kCentre, 960188}, {5001, 2002, kCentre, 960188}, {5002, 1001, kCentre, 960190}};
    line(1002, "PEREZ ANA", 3);  // transport: passed over
    order(1002, OrderSpec{5003, {P.MODULOTIPO2}});
    // Two lines of patient 1003, of types 0 and 4, sharing one order that sets no flag.
    for (int n = 0; n < 2; ++n) line(1003, "ACOSTA LUIS", n == 0 ? 0 : 4);
    order(1003, OrderSpec{5004, {}});

    ASSERT_EQ(verifyOps(pami_testing::kInvoice, fetch(), view), VerificationOutcome::Findings);
    // Two lines of one patient: his order is checked twice, and marks no practice.
    int noModule = 0;
    for (const auto& m : station.messages().shown()) noModule += m.text == kNoModule;
    EXPECT_EQ(noModule, 2);

    // The findings list is read through BrowseLogic alone, with no window, two rows to a page.
    sh::browse::BrowseLogic list(std::make_unique<const sh::browse::BrowseDecl>(findingsList()));
    list.open();
    list.setPageSize(2);
    list.windowOpened();
    auto page = [&] {
        std::vector<std::vector<std::string>> out;
        for (const auto& r : list.rows()) {
            out.emplace_back();
            for (const std::string& cell : r.cells) {
                // Cells come padded with spaces; page() trims both ends and turns an all-blank
                // cell into "".
                const auto from = cell.find_first_not_of(' '), to = cell.find_last_not_of(' ');
                out.back().push_back(from == std::string::npos ? "" : cell.substr(from, to - from + 1));
            }
        }
        return out;
    };
    const std::vector<std::string> linked = {"1001", "GOMEZ JUAN", "5001", "0", "0", "0", "0", kLinkedNotAuthorised};
    const std::vector<std::string> hdf = {"1001", "GOMEZ JUAN", "5002", "0", "0", "0", "0", kHdfOnOtherType};
    // The first page holds both findings of 1001: the linked OP, then the hemodiafiltration
    // module, with four "0" cells between the OP and the problem.
    EXPECT_EQ(page(), (std::vector<std::vector<std::string>>{linked, hdf}));
    EXPECT_TRUE(list.scrollBarVisible());
    // The list offers neither insert nor delete.
    EXPECT_FALSE(list.visible(sh::browse::Button::Insert));
    EXPECT_FALSE(list.visible(sh::browse::Button::Delete));
}

TEST_F(OpVerificationTest, AnInvoiceWithNothingToCheckSaysSo) {
    // Only a transport line, which is passed over, so nothing is checked.
    line(1002, "PEREZ ANA", 3);
    order(1002, OrderSpec{5003, {PRA().MODULOTIPO2}});
    EXPECT_EQ(verifyOps(pami_testing::kInvoice, fetch(), view), VerificationOutcome::NothingFound);
    EXPECT_EQ(station.messages().last().text, kNothingFound);
}

TEST_F(OpVerificationTest, AFailedWriteUndoesTheFindings) {
    line(1001, "GOMEZ JUAN");
    // Two module flags are set, and with entries empty the register has no row for 5001.
    order(1001, OrderSpec{5001, {PRA().MODULOTIPO1, PRA().MODULOTIPO2}});
    // Makes the storage fail a write to the VerificaOps table during the run.
    rt::Storage::current().failWrite("VerificaOps", 2, 90);
    EXPECT_EQ(verifyOps(pami_testing::kInvoice, fetch(), view), VerificationOutcome::Aborted);
    EXPECT_EQ(station.messages().last().text, "Error al agregar registro en tabla de informes ... abortando");
    // After the abort the VerificaOps table holds no records.
    EXPECT_EQ(file(rec::VerificaOps()).records(), 0);
}

}  // namespace
