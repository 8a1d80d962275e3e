// The corrector at the start, where the program and the data share one folder: a refused
// run keeps it for the next start, which applies the update; the coverages change once.
#include <gtest/gtest.h>

#include <algorithm>

#include "derirud/corrector.h"
#include "records/actual.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/storage/lock_file.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"
#include "shared/files/station_mark.h"
#include "shell/shutdown/exits.h"
#include "shell/startup/startup.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

long today() { return rt::date(2024, 3, 10); }

struct NoWindow : dr::CorrectorWindow {
    void open() override {}
    void refresh() override {}
};

class CorrectorStart : public ShellFixture {
protected:
    CorrectorStart() {
        recordDataFolder(programFolder().string());
        host.onSelect = [] { GLO::Cuenta = 5; };
        // The host runs the corrector in this process, as its program would run it.
        host.onRun = [this] {
            NoWindow window;
            host.exitCode = dr::exitCode(dr::CORRECTOR({programFolder(), today()}, window));
        };
    }

    // One start and its shutdown; the messages the main program itself showed.
    long startAndLeave() {
        const auto shown = messages().shown().size();
        sh::Startup(state, host, today).run();
        sh::CERRARSISTEMA(state, host);
        return std::count_if(messages().shown().begin() + long(shown), messages().shown().end(),
                             [](const auto& m) { return m.text == sh::kCorrectorPending; });
    }
    long runs() const { return std::count(host.calls.begin(), host.calls.end(), "run:derirud"); }
    bool correctorThere() const { return fs::exists(programFolder() / "derirud"); }

    // Every coverage and update log row, as text.
    static std::vector<std::string> rows(const rt::FileDef& def) {
        sh::OpenFiles open{&rt::fileOf(def)};
        rt::FileCursor c(rt::fileOf(def));
        c.setOrder();
        std::vector<std::string> out;
        while (c.next() == 0) {
            std::string row;
            for (int i = 0; i < c.rec().slotCount(); ++i) {
                const auto& s = c.rec().slot(i);
                row += std::to_string(s.i) + "/" + std::to_string(s.r) + "/" + s.d.toString() + "/" + s.s + ";";
            }
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(CorrectorStart, ARefusedRunIsKeptAndAppliedAtTheNextStartOnce) {
    makeProgram(programFolder() / "derirud");
    const auto coveragesBefore = rows(rec::Mutuales());

    // First start: another station works in the folder, so the corrector refuses.
    {
        rt::LockFile otherStation(sh::presenceLockPath(programFolder()));
        ASSERT_TRUE(otherStation.lock(false));
        EXPECT_EQ(startAndLeave(), 1) << "the main program says it once";
    }
    EXPECT_EQ(runs(), 1);
    EXPECT_TRUE(correctorThere()) << "neither the start, the centre selection nor the shutdown drops it";
    EXPECT_EQ(rows(rec::Mutuales()), coveragesBefore);
    EXPECT_TRUE(rows(rec::Actual()).empty());

    // Next start: the folder is free; the update is applied and the corrector goes.
    EXPECT_EQ(startAndLeave(), 0);
    EXPECT_EQ(runs(), 2);
    EXPECT_FALSE(correctorThere());
    const auto applied = rows(rec::Mutuales());
    const auto log = rows(rec::Actual());
    EXPECT_NE(applied, coveragesBefore);
    EXPECT_FALSE(log.empty());

    // A corrector of the same update met again changes nothing more.
    makeProgram(programFolder() / "derirud");
    EXPECT_EQ(startAndLeave(), 0);
    EXPECT_EQ(runs(), 3);
    EXPECT_FALSE(correctorThere());
    EXPECT_EQ(rows(rec::Mutuales()), applied);
    EXPECT_EQ(rows(rec::Actual()), log);

    // And once it is gone, nothing runs.
    EXPECT_EQ(startAndLeave(), 0);
    EXPECT_EQ(runs(), 3);
}

// A corrector that ended without saying it applied its update (killed, or not started)
// stays as well, and the start-up says so once.
TEST_F(CorrectorStart, ACorrectorThatDidNotReportSuccessStays) {
    for (int code : {1, 128 + 9}) {
        SCOPED_TRACE(code);
        makeProgram(programFolder() / "derirud");
        host.onRun = [this, code] { host.exitCode = code; };
        EXPECT_EQ(startAndLeave(), 1);
        EXPECT_TRUE(correctorThere());
    }
}

}  // namespace
}  // namespace shell_test
