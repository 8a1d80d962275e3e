/*
 * Gives billing tests a station with the invoice header and line files, their aliases, the counter
 * file and the unique-patients file held open, plus writers for headers, lines, the invoice
 * counter row and a logged-on user. TearDown reads every FactCab and FacCue row into plain rows
 * and passes them to invariantFaults, which returns one message per broken rule. A test fails at
 * its end if any message comes back. Each writer adds a single row and does not wrap it in a
 * transaction.
 */
#include "factura/support/billing_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "companions/global/logon.h"
#include "records/globals.h"
#include "records/numerador.h"
#include "records/users.h"
#include "records/pac_unicos.h"
#include "runtime/values/decimal.h"

namespace testing_support {

// Works in three passes: headers build a map from code to total and a set of annulled codes, lines
// add up per code and mark codes that have no header, and each header in force is then compared
// with its sum. For example, a header 10 with total 100 and lines of 60 and 30 yields one fault
// naming 100 and 90.
std::vector<std::string> invariantFaults(const std::vector<HeaderRow>& headers, const std::vector<LineRow>& lines) {
    // Amounts are REALs on disk; they are compared to the cent, the places they are priced in.
    auto cents = [](double v) { return rt::Decimal::fromDouble(v, 2); };
    std::vector<std::string> faults;
    std::map<long long, rt::Decimal> totals;
    std::set<long long> annulled;
    for (const auto& h : headers) {
        // On a duplicate code, emplace keeps the first header's total, and the second header is
        // only reported.
        if (!totals.emplace(h.code, cents(h.total)).second)
            faults.push_back("invoice code " + std::to_string(h.code) + " held by two headers");
        if (h.annulled) annulled.insert(h.code);
    }
    std::map<long long, rt::Decimal> sums;
    std::set<long long> orphans;
    for (const auto& l : lines) {
        if (!totals.count(l.code)) orphans.insert(l.code);
        // Each line is rounded to the cent before it is added, so sums of doubles are compared at
        // the same scale as the header.
        sums[l.code] += cents(l.amount);
    }
    for (long long code : orphans) faults.push_back("lines of invoice " + std::to_string(code) + " without a header");
    for (const auto& [code, total] : totals) {
        // The total of an annulled header is not compared. The only rule checked is that none of
        // its lines remain.
        if (annulled.count(code)) {
            if (sums.count(code)) faults.push_back("annulled invoice " + std::to_string(code) + " keeps lines");
            continue;
        }
        // sums[code] inserts zero for a header that has no lines, so a header with a nonzero total
        // and no lines is reported, while a zero total with no lines passes.
        if (total != sums[code])
            faults.push_back("invoice " + std::to_string(code) + " totals " + total.toString() +
                             " but its lines add up to " + sums[code].toString());
    }
    return faults;
}

// Reads both files in their default order. A header whose ESTADO is 2 is treated as annulled.
std::vector<std::string> billingInvariantFaults() {
    const auto& FAC = rec::FactCab();
    const auto& FAC1 = rec::FacCue();
    sh::OpenFiles held;
    std::vector<HeaderRow> headers;
    std::vector<LineRow> lines;
    rt::FileCursor h(held.take(rt::fileOf(FAC)));
    for (h.setOrder(); h.next() == 0;)
        headers.push_back(
            {h.rec().getLong(FAC.CODIGO), h.rec().getReal(FAC.TOTAL), h.rec().getLong(FAC.ESTADO) == 2});
    rt::FileCursor l(held.take(rt::fileOf(FAC1)));
    for (l.setOrder(); l.next() == 0;) lines.push_back({l.rec().getLong(FAC1.CODIGO), l.rec().getReal(FAC1.IMPORTE)});
    return invariantFaults(headers, lines);
}

// The files stay held in `open` for the fixture's whole life.
BillingFolder::BillingFolder() {
    const std::vector<const rt::FileDef*> files = {&rec::FactCab(),     &rec::AliasFactCab(), &rec::FacCue(),
                                                   &rec::AliasFacCue(), &rec::Numerador(),    &rec::PacUnicos()};
    for (const rt::FileDef* def : files) open.take(file(*def));
}

void BillingFolder::TearDown() {
    const auto faults = billingInvariantFaults();
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// Every header is written with ESTADO 1. An empty voucher becomes the code as text, so code 42
// gets voucher "42".
int BillingFolder::header(int code, int centre, int coverage, double total, const std::string& voucher) {
    const auto& FAC = rec::FactCab();
    auto& f = file(FAC);
    f.rec().clear();
    f.rec().set(FAC.CODIGO, code);
    f.rec().set(FAC.CENTRO, centre);
    f.rec().set(FAC.COBERTURA, coverage);
    f.rec().set(FAC.TOTAL, total);
    f.rec().set(FAC.NROCOMPROBANTE, voucher.empty() ? std::to_string(code) : voucher);
    f.rec().set(FAC.ESTADO, 1);
    return f.add();
}

int BillingFolder::line(int code, double amount, const std::string& name) {
    const auto& FAC1 = rec::FacCue();
    auto& f = file(FAC1);
    f.rec().clear();
    f.rec().set(FAC1.CODIGO, code);
    f.rec().set(FAC1.IMPORTE, amount);
    f.rec().set(FAC1.NOMBRE, name);
    return f.add();
}

// Scans the whole line file and erases each row of the invoice. The ASSERT returns from the method
// at the first failed erase.
void BillingFolder::dropLines(long code) {
    const auto& FAC1 = rec::FacCue();
    auto& f = file(FAC1);
    for (f.setOrder(); f.next() == 0;) {
        if (f.rec().getLong(FAC1.CODIGO) == code) {
            ASSERT_EQ(f.erase(), 0);
        }
    }
}

// Writes the row keyed rec::numerador::kFacturas. The assert fails if the add returns anything but
// 0.
void BillingFolder::counter(long value) {
    const auto& N = rec::Numerador();
    auto& f = file(N);
    f.rec().clear();
    f.rec().set(N.CODIGO, rec::numerador::kFacturas);
    f.rec().set(N.DESCRIPCION, "Numerador Facturas");
    f.rec().set(N.NUMERADOR, value);
    ASSERT_EQ(f.add(), 0);
}

}  // namespace testing_support

namespace testing_support {

// Adds user 7 named FACTURACION with one access row per door, then logs on as that user. UserName_
// is saved and restored, so the logon does not change the name the test sees.
void BillingFolder::logOnHolding(std::initializer_list<short> doors) {
    const auto& U = rec::User_();
    const auto& A = rec::Access_();
    sh::OpenFiles held{&file(U), &file(A)};
    file(U).rec().clear();
    file(U).rec().set(U.NO, 7);
    file(U).rec().set(U.LNAME, "FACTURACION");
    ASSERT_EQ(file(U).add(), 0);
    for (short door : doors) {
        file(A).rec().clear();
        file(A).rec().set(A.USERNO, 7);
        file(A).rec().set(A.DOORNO, door);
        ASSERT_EQ(file(A).add(), 0);
    }
    const std::string name = UserName_;
    glo::setCredentialsPrompt([](const std::string&) { return glo::Credentials{"FACTURACION", ""}; });
    Logon_();
    UserName_ = name;
}

}  // namespace testing_support
