// A long transaction keeps its changes to itself until commit: another process reads the
// committed state meanwhile instead of waiting for the whole-file lock.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "runtime/errors.h"
#include "runtime/storage/sqlite_backend.h"
#include "runtime/storage/storage.h"
#include "sample_files.h"
#include "support/temp_folder.h"

using namespace rt;

namespace {

// One committed row is added before the transaction, so a reader that sees uncommitted rows counts
// more than one.
TEST(LongWrite, AnotherProcessReadsWhileThirtyThousandRowsAreWritten) {
    testing_support::TempFolder dir;
    Storage storage(dir.path());
    const auto& C = sample::coverages();
    DataFile& f = storage.file(C);
    ASSERT_EQ(f.create(), 0);
    ASSERT_EQ(f.open(), 0);
    f.rec().set(C.CODIGO, 1);
    f.rec().set(C.NOMBRE, "committed");
    ASSERT_EQ(f.add(), 0);

    // Opens the long transaction; the 30,000 adds that follow, each carrying a 120-character note,
    // stay uncommitted until commit.
    ASSERT_EQ(storage.logout(1, {&f}), 0);
    const std::string notes(120, 'n');
    for (int i = 2; i <= 30'001; ++i) {
        f.rec().clear();
        f.rec().set(C.CODIGO, i);
        f.rec().set(C.NOMBRE, "row " + std::to_string(i));
        f.rec().set(C.SIGLA, std::to_string(i));
        f.rec().set(C.NOTAS, notes);
        ASSERT_EQ(f.add(), 0) << i;
    }
    // The child opens its own Storage on the folder, as a separate process would.
    pid_t child = fork();
    if (child == 0) {
        Storage mine(dir.path());
        dynamic_cast<SqliteBackend&>(mine.backend()).setBusyWait(500);
        DataFile& g = mine.file(C);
        int rc = g.open();
        // -1 marks a failed open, so the exit test below fails.
        long long n = rc == 0 ? g.records() : -1;
        if (rc == 0) rc = errorCode();
        g.rec().set(C.CODIGO, 1);
        if (rc == 0) rc = g.get(C.KeyCodigo);
        // Exit 0 only if the child opened, read, counted exactly one row and found the committed
        // name.
        _exit(rc == 0 && n == 1 && g.rec().getString(C.NOMBRE) == "committed" ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader was kept out";
    ASSERT_EQ(storage.commit(), 0);
    EXPECT_EQ(f.records(), 30'001);
}

}  // namespace
