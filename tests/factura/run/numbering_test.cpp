// Invoice numbering inside a run's transaction: the counter row, the composed code and
// its refusals, and the coverage counters' own key range.
#include <gtest/gtest.h>

#include "factura/run/numbering.h"
#include "factura/support/billing_folder.h"
#include "records/numerador.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"

namespace {

namespace numerador = rec::numerador;

// The code writes the centre's digits and then the counter's, without padding: 12 and 3 give 123,
// and 0 and 5 give 5. The result must fit an int32, so 2147 with 483647 gives 2147483647, while
// 483648 overflows and gives nothing. A negative centre also gives nothing.
TEST(InvoiceCode, CentreDigitsFollowedByTheCounterAndNothingBeyondALong) {
    const struct {
        long centre, counter;
        std::optional<std::int32_t> code;
    } cases[] = {
        {12, 3456, 123456},
        {7, 10, 710},
        {1, 23, 123},
        {12, 3, 123},
        {0, 5, 5},
        {2147, 483647, 2147483647},
        {2147, 483648, std::nullopt},
        {32767, 99999999, std::nullopt},
        {-3, 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(factura::invoiceCode(c.centre, c.counter), c.code) << c.centre << "/" << c.counter;
}

// The counter fills the eight digits after the coverage's, zero-padded; the one that would
// carry into the coverage's digits has no voucher.
TEST(CoverageVoucher, CoverageFollowedByTheCounterInEightDigits) {
    const struct {
        int coverage;
        long counter;
        std::optional<std::string> voucher;
    } cases[] = {
        {5701, 1, "570100000001"},
        {5702, 0, "570200000000"},
        {5704, 1234, "570400001234"},
        {5704, 99999999, "570499999999"},
        {5701, 100000000, std::nullopt},
        {5702, -1, std::nullopt},
    };
    // A negative counter, like one of 100000000 or more, yields no voucher.
    for (const auto& c : cases)
        EXPECT_EQ(factura::coverageVoucher(c.coverage, c.counter), c.voucher) << c.coverage << "/" << c.counter;
}

class Numbering : public testing_support::BillingFolder {
protected:
    const rec::NumeradorFile& N = rec::Numerador();

    // An ASSERT here only returns from the helper, so the failure is recorded but the calling test
    // goes on.
    void counterRow(long code, const std::string& description, long value) {
        auto& f = file(N);
        f.rec().clear();
        f.rec().set(N.CODIGO, code);
        f.rec().set(N.DESCRIPCION, description);
        f.rec().set(N.NUMERADOR, value);
        ASSERT_EQ(f.add(), 0);
    }
    // A row of the counter file as (description, value); empty when missing.
    std::optional<std::pair<std::string, long long>> row(long code) {
        rt::FileCursor c(file(N));
        c.rec().set(N.CODIGO, code);
        // Only the key field is set before the lookup. Any nonzero status is taken as a missing
        // row.
        if (c.get(N.KeyNumerador) != 0) return std::nullopt;
        return std::make_pair(c.rec().getString(N.DESCRIPCION), c.rec().getLong(N.NUMERADOR));
    }
    // Opens the unit of work that each test later ends with commit() or rollback(). It covers the
    // counter file and both FactCab files, because numbering checks that the composed code is free
    // among the headers.
    int begin() { return station.storage().logout(1, {&file(N), &file(rec::FactCab()), &file(rec::AliasFactCab())}); }
};

// With no counter row, the counter starts at 1 under its standard description. Centre 12 followed
// by 1 gives code 121.
TEST_F(Numbering, AnEmptyFolderGetsTheInvoiceCounterRow) {
    ASSERT_EQ(begin(), 0);
    const auto n = factura::NUMERADORFACTURAS(12);
    ASSERT_EQ(station.storage().commit(), 0);
    ASSERT_TRUE(n.ok) << n.message;
    EXPECT_EQ(n.number, 1);
    EXPECT_EQ(n.code, 121);
    EXPECT_EQ(row(numerador::kFacturas), std::make_pair(std::string("Numerador Facturas"), 1LL));
}

// 3455 plus one is 3456, and 12 followed by 3456 is 123456. The row's description is written back
// to the standard text, even though it was changed by hand.
TEST_F(Numbering, CentreTwelveWithCounterThreeThousandFourHundredFiftySix) {
    counterRow(numerador::kFacturas, "renamed by hand", 3455);
    ASSERT_EQ(begin(), 0);
    const auto n = factura::NUMERADORFACTURAS(12);
    ASSERT_EQ(station.storage().commit(), 0);
    ASSERT_TRUE(n.ok) << n.message;
    EXPECT_EQ(n.number, 3456);
    EXPECT_EQ(n.code, 123456);
    EXPECT_EQ(row(numerador::kFacturas), std::make_pair(std::string("Numerador Facturas"), 3456LL));
}

// In the first case, counter 3455 becomes 3456 and code 123456 collides with the header added
// below. In the second, 2147 with 483648 overflows the int32. In both cases the rollback must undo
// the increment.
TEST_F(Numbering, ACodeThatIsTakenOrTooLongIsRefusedAndTheRollbackGivesTheNumberBack) {
    const struct {
        long centre;
        long counterBefore;
        std::string message;
    } cases[] = {
        {12, 3455, "El código de factura 123456 ya pertenece a otra factura|EL PROCESO SE ABORTARÁ"},
        {2147, 483647,
         "El código de factura del centro 2147 con el número 483648 excede el máximo "
         "admitido|EL PROCESO SE ABORTARÁ"},
    };
    ASSERT_EQ(header(123456, 1, 27, 0), 0);  // centre 1 with counter 23456 took it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centre);
        auto& f = file(N);
        f.rec().clear();
        f.rec().set(N.CODIGO, numerador::kFacturas);
        // Removes the previous case's row so that counterRow can add it again with this case's
        // starting value.
        if (f.get(N.KeyNumerador) == 0) {
            ASSERT_EQ(f.erase(), 0);
        }
        counterRow(numerador::kFacturas, "Numerador Facturas", c.counterBefore);
        ASSERT_EQ(begin(), 0);
        const auto n = factura::NUMERADORFACTURAS(c.centre);
        EXPECT_FALSE(n.ok);
        EXPECT_EQ(n.message, c.message);
        ASSERT_EQ(station.storage().rollback(), 0);
        EXPECT_EQ(row(numerador::kFacturas)->second, c.counterBefore);
    }
}

// The first write to Numerador is made to fail. Without a row that write is the insert
// ("Iniciar"); with a row it is the update ("Actualizar"). The message carries the error number,
// and n.error returns the error itself.
TEST_F(Numbering, AFailedCounterWriteNamesTheStepAndTheError) {
    const struct {
        bool rowExists;
        std::string message;
    } cases[] = {{false, "Error al Iniciar Numerador de Facturas  ... 5"},
                 {true, "Error al Actualizar Numerador de Facturas  ... 5"}};
    for (const auto& c : cases) {
        // The false case runs first: its rollback leaves no row, so only the second case finds an
        // existing counter.
        if (c.rowExists) counterRow(numerador::kFacturas, "Numerador Facturas", 7);
        ASSERT_EQ(begin(), 0);
        station.storage().failWrite("Numerador", 1, rt::AccessDenied);
        const auto n = factura::NUMERADORFACTURAS(12);
        EXPECT_FALSE(n.ok);
        EXPECT_EQ(n.message, c.message);
        EXPECT_EQ(n.error, rt::AccessDenied);
        ASSERT_EQ(station.storage().rollback(), 0);
    }
}

// Coverage 5 is counted twice and reaches 2; coverages 2 and 27 are counted once. The invoice row
// stays at 40 and the professionals' row is never created. centreRow(5) and coverageRow(5) differ,
// so the coverage keys cannot land on those fixed rows.
TEST_F(Numbering, CoverageCountersNeverTouchTheFixedRows) {
    counterRow(numerador::kFacturas, "Numerador Facturas", 40);
    for (int coverage : {5, 5, 2, 27}) {
        ASSERT_EQ(begin(), 0);
        const auto n = factura::NUMERADORCOBERTURA(coverage);
        ASSERT_EQ(station.storage().commit(), 0);
        ASSERT_TRUE(n.ok) << n.message;
    }
    EXPECT_EQ(row(numerador::kFacturas), std::make_pair(std::string("Numerador Facturas"), 40LL));
    EXPECT_EQ(row(numerador::kProfesionales), std::nullopt);
    EXPECT_EQ(row(numerador::coverageRow(5)), std::make_pair(std::string("Numerador Cobertura: 5"), 2LL));
    EXPECT_EQ(row(numerador::coverageRow(27)), std::make_pair(std::string("Numerador Cobertura: 27"), 1LL));
    EXPECT_NE(numerador::centreRow(5), numerador::coverageRow(5));
}

}  // namespace
