// A month's original run of 300 patients for every engine family, started as the clerk
// starts it (the billing window's run button, through its driver and the steps before the
// engine), against the hand-written floor of the same reads and writes (bench/billing/
// floor.h), side by side in one program: the median wall and CPU time of each over several
// runs, and their ratios; beside them the rows each read and wrote and the files each
// wrote, counted alike (bench/billing/counts.h), so that a reader sees the floor does what
// the run does. Each family's folder holds a year of the coverage's billing before the
// month, with a complement's marks.
//
//   bench_billing_families [-r REPETITIONS] [--trace] [FAMILY ...]
//
// --trace lists the statements the storage ran in one run of each family, with their count.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/billing/counts.h"
#include "bench/billing/families.h"
#include "bench/billing/side_by_side.h"
#include "factura/invoices/factura_logic.h"
#include "factura/run/run_windows.h"
#include "records/globals.h"
#include "runtime/values/date.h"
// Qt after the storage headers.
#include <QCoreApplication>

namespace {

using namespace bench;
using factura::invoices::FacturaLogic;
using factura::invoices::RunKind;

factura::invoices::HeaderButton button(RunKind kind) {
    switch (kind) {
    case RunKind::Acute: return factura::invoices::BAgudos;
    case RunKind::Consultations: return factura::invoices::BConsultas;
    default: return factura::invoices::BGenera;
    }
}


bool measure(const Family& family, int repetitions, bool trace) {
    BenchFolder folder(family.name);
    const long period = rt::date(2024, 11, 1);
    family.build(folder, period);
    folder.history(family.coverage, kPatients, period, 12);
    folder.keep();
    GLO::Cuenta = kCentre;
    GLO::PathArchivos = folder.path().string();
    GLO::PathSCont.clear();

    FacturaLogic window([](short, long) { return true; }, factura::invoices::frameDrivers(),
                        [](const std::string&) {}, factura::plainRunWindows());
    if (!window.open(rt::today())) {
        std::printf("%-14s the billing window did not open\n", family.name);
        return false;
    }
    window.headers().setPageSize(20);
    window.headers().windowOpened();
    window.filter().coverage = family.coverage;
    window.filter().period = period;
    window.filter().pres = 1;
    // What the window highlights as the button is pressed: the first invoice its filter
    // lists, none before the month is billed.
    const long long header =
        firstValue(folder.raw(), "SELECT _pos FROM FacCabC WHERE CENTRO = " + std::to_string(kCentre) +
                                     " AND COBERTURA = " + std::to_string(family.coverage) + " AND PERIODO = " +
                                     std::to_string(period) + " AND PRESENTACION = 1 ORDER BY CODIGO, _pos LIMIT 1");
    const bool done = compare({family.name, folder,
                               [&] {
                                   window.press(button(family.kind));
                                   // The window shows the highlighted invoice's total after every press.
                                   (void)window.total();
                               },
                               family.reads(),
                               {{"cov", family.coverage},
                                {"centre", kCentre},
                                {"period", period},
                                {"periodEnd", period + 29},
                                {"header", header}},
                               repetitions, trace});
    GLO::Cuenta = 0;
    GLO::PathArchivos.clear();
    return done;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the runs ask it for the program's folder
    int repetitions = 9;
    std::vector<std::string> only;
    bool trace = false;
    for (int a = 1; a < argc; ++a) {
        if (!std::strcmp(argv[a], "-r") && a + 1 < argc)
            repetitions = std::max(1, std::atoi(argv[++a]));
        else if (!std::strcmp(argv[a], "--trace"))
            trace = true;
        else
            only.emplace_back(argv[a]);
    }
    countConnections();
    printHeading(repetitions);
    bool ok = true;
    for (const Family& f : families())
        if (only.empty() || std::find(only.begin(), only.end(), f.name) != only.end())
            ok = measure(f, repetitions, trace) && ok;
    return ok ? 0 : 1;
}
