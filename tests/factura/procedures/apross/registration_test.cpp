// The APROSS set lends the billing window its SVI count, windows and ambulance report by
// name; a name no set registered gives nothing.
#include <gtest/gtest.h>

#include "factura/reports/billing_reports.h"
#include "factura/run/insurer_windows.h"
#include "factura/run/run_windows.h"
#include "factura/support/billing_folder.h"
#include "records/ctsvi.h"

namespace {

// Uses the shared billing folder as it stands; these tests add nothing to its setup.
class Registration : public testing_support::BillingFolder {};

TEST_F(Registration, TheBillingWindowReachesWhatTheSetLendsByName) {
    const auto& CTS = rec::Ctsvi();
    {
        // The three rows are added while held is in scope; held ends with the block, before any
        // count is read.
        sh::OpenFiles held{&file(CTS)};
        // Two rows go to centre 12 and one to centre 7, so the counts below expect 2 and 1, and 0
        // for centre 3, which has none.
        for (auto [centre, affiliate] : {std::pair{12, 1}, std::pair{12, 2}, std::pair{7, 3}}) {
            file(CTS).rec().clear();
            file(CTS).rec().set(CTS.CENTRO, rt::Decimal(centre));
            file(CTS).rec().set(CTS.NROAFILIADO, rt::Decimal(affiliate));
            ASSERT_EQ(file(CTS).add(), 0);
        }
    }
    struct Case {
        int centre;
        long findings;
    };
    for (const Case& c : {Case{12, 2}, Case{7, 1}, Case{3, 0}}) {
        EXPECT_EQ(factura::insurerCount(factura::kSviFindings, c.centre), c.findings) << c.centre;
    }
    // A name that nothing registered counts 0 and opens no window.
    EXPECT_EQ(factura::insurerCount("NINGUNO", 12), 0);
    EXPECT_FALSE(factura::openInsurerWindow("NINGUNO"));
    // The APROSS report joins the list without displacing the library's own entries.
    EXPECT_TRUE(factura::reports::invoiceReports().contains("IMPAPROSSAMBULANCIA"));
    EXPECT_TRUE(factura::reports::invoiceReports().contains("IMPRIMEFACTURA")) << "the library's own stay";
}

}  // namespace
