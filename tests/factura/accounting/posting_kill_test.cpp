// A posting killed at any step of its file work, the commit across the data folder and
// the accounting folders included, leaves every folder with the whole posting or none of
// it: the sale, its rows, entry, lines, counters and balances, and the header's mark.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "factura/accounting/accounting_folder.h"
#include "factura/accounting/invoice_posting.h"
#include "records/accounting_posting.h"
#include "records/mut_ctble.h"
#include "runtime/storage/storage.h"
#include "runtime/window/end_window.h"
#include "shared/files/checkopen.h"
#include "support/killing_vfs.h"

namespace {

using namespace factura::accounting;

// The syncs are steps the kills stop at, and what keeps a commit over several folders
// whole: kept from before the folders are reached.
struct Durable {
    testing_support::DurableFolders durable;
};

class PostingKilled : private Durable, public testing_support::AccountingFolder {
protected:
    void SetUp() override {
        centreParameters(27, "PAMI");
        counter(8, 0, 41);
        invoice(1201, 27, {60, 40});
    }
    // What the posting changes, counted in every folder.
    std::vector<long long> state() {
        std::vector<long long> s;
        const rt::FileDef* files[] = {&rec::Ventas(), &rec::VenCta(), &rec::MovCab(),
                                      &rec::MovCue(),  &rec::Saldos(), &rec::Numera()};
        for (const rt::FileDef* def : files)
            s.push_back(static_cast<long long>(rows(*def).size()));
        s.push_back(counterValue(8, 0));
        const auto& F = rec::FactCab();
        rt::FileCursor c(file(F));
        c.rec().set(F.CODIGO, 1201);
        s.push_back(c.get(F.KeyCodigoRelation) == 0 ? c.rec().getLong(F.BY2) : -1);
        return s;
    }
    // Posts in a child process killed at `step` of its file work; true when the child
    // ended by itself.
    bool postKilledAt(int step) {
        pid_t child = fork();
        if (child == 0) {
            testing_support::killing_vfs::install();
            int rc = 2;
            {
                // A station starting afresh on the same folders.
                rt::Storage storage(station.folder());
                rt::Storage::setCurrent(&storage);
                auto& header = storage.file(rec::FactCab());
                sh::OpenFiles window{&header};  // as the billing window holds it
                header.rec().set(rec::FactCab().CODIGO, 1201);
                testing_support::killing_vfs::stepsLeft = step;
                try {
                    rc = postInvoice(windows, kYear) ? 0 : 2;
                } catch (const rt::EndWindow&) {
                    rc = 3;
                }
                testing_support::killing_vfs::stepsLeft = -1;
            }
            _exit(rc);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "step " << step << " status " << status;
        return WIFEXITED(status);
    }
};

TEST_F(PostingKilled, AKillAtAnyStepFailsTheWholePostingOrNoneOfIt) {
    const std::vector<long long> before = state();
    const std::vector<long long> posted = {1, 2, 1, 2, 10, 3, 42, 1};
    int step = 0;
    for (;; ++step) {
        ASSERT_LT(step, 5000) << "the posting never ended";
        const bool ended = postKilledAt(step);
        const std::vector<long long> after = state();
        if (after == posted) break;  // committed, whether the child got to end or not
        ASSERT_EQ(after, before) << "killed at step " << step;
        ASSERT_FALSE(ended) << "the child ended without posting at step " << step << ": " << ::testing::PrintToString(after);
    }
    EXPECT_GT(step, 10);
}

}  // namespace
