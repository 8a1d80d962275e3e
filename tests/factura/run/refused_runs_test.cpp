// Every procedure the billing window can run by name, with another station holding the
// invoice lines: its transaction cannot start, so it ends there and every folder is left
// as it was, whatever its patients would have had it write.
#include <algorithm>

#include <gtest/gtest.h>

#include "factura/run/engines.h"
#include "factura/types/type7/type7_folder.h"
#include "records/fac_cue.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "support/folder_contents.h"

namespace {

class RefusedRuns : public type7_testing::Type7Folder {};

TEST_F(RefusedRuns, EveryEngineWhoseTransactionIsRefusedLeavesEveryFolderAsItWas) {
    testing_support::BillingFolder::counter(7);
    coverage7(27);
    vars.opcionFacturar = 1;
    // An active and a discharged patient, both ticked: any run of the coverage would write.
    patient7(27, 701, "ACOSTA ABEL", {{7001, {"MODULOCOMUN"}}});
    patient7(27, 901, "FUNES FLOR", {{9001, {"MODULOCOMUN"}}},
             [](rt::Record& p, rt::Record&) { p.set(rec::Pacientes().ESTADO, 2); });
    dischargeWithLastDialysis(27, 901, rt::date(2024, 5, 20), rt::date(2024, 5, 15));
    tick(27, 701, period);
    tick(27, 901, period);

    rt::Storage other(station.folder());  // another station holds the lines
    auto& theirs = other.file(rec::FacCue());
    ASSERT_EQ(theirs.open(), 0);
    ASSERT_EQ(theirs.lock(), 0);
    const auto before = testing_support::folderContents(station.folder());
    const auto names = factura::engines().names();
    ASSERT_GT(names.size(), 40u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::size_t shown = texts().size();
        try {
            // Every question is answered with its default, which goes on.
            run(name.c_str(), 27, period, 2);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_FALSE(station.storage().inTransaction());
        EXPECT_EQ(testing_support::folderContents(station.folder()), before);
        const auto all = texts();
        const std::vector<std::string> messages(all.begin() + long(shown), all.end());
        // The run ends with its log-in message: no question or patient message after it, only
        // the log-in messages of what it undoes (the PAMI file's passes, the invoice's deletion).
        const auto loggedIn = [](const std::string& m) { return m.find("loguear") != std::string::npos; };
        const auto first = std::find_if(messages.begin(), messages.end(), loggedIn);
        EXPECT_TRUE(std::all_of(first, messages.end(), loggedIn)) << ::testing::PrintToString(messages);
    }
    theirs.unlock();
}

}  // namespace
