// A month's original run of a type-3 coverage billed with modules and transport together
// (FACTURATIPO3MYT) for a centre of 300 patients with 13 sessions each: the engine alone,
// without the billing window's steps, against its hand-written floor (bench/billing/
// floor.h), which reads the rows the engine reads in as many statements (the coverage's
// patients, billing modules and prices each in one range) and writes the rows it writes,
// in one transaction. Timed in turns: the medians, their ratios, and the rows and files
// each read and wrote.
//
//   bench_billing_type3 [-r REPETITIONS] [--trace]
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bench/billing/counts.h"
#include "bench/billing/families.h"
#include "bench/billing/side_by_side.h"
#include "factura/run/engines.h"
#include "factura/run/run_frame.h"
#include "records/globals.h"
#include "runtime/values/date.h"
// Qt after the storage headers.
#include <QCoreApplication>

namespace {

using namespace bench;

constexpr int kCoverage = 60;

// The engine's one transaction: the invoice counter (again by its place before it is
// written) and the last update, the coverage as the engine starts and as it ends, the rows
// its patient walk reads once for all patients (billing modules, prices, the coverage, the
// centre, the laboratory's ranges), the patients, and each patient's own reads.
FloorReads engineReads() {
    FloorReads r;
    r.before = {"BEGIN IMMEDIATE",
                {"SELECT *, _pos AS counter FROM Numerador WHERE CODIGO = 5",
                 {"SELECT * FROM Numerador WHERE _pos = :counter"}},
                "SELECT * FROM Actual ORDER BY _pos DESC LIMIT 1",
                "SELECT * FROM Mutual WHERE CODIGO = :cov",
                "SELECT * FROM Mutual WHERE CODIGO = :cov",
                "SELECT * FROM PacModul WHERE CODIGOMUTUAL = :cov",
                "SELECT * FROM Modulos WHERE COBERTURA = :cov",
                "SELECT * FROM Mutual WHERE CODIGO = :cov",
                "SELECT * FROM Centros WHERE CODIGOCENTRO = :centre"};
    r.patients = "SELECT * FROM Pacientes WHERE CODIGOMUTUAL = :cov";
    r.after = {"COMMIT"};
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int repetitions = 15;
    bool trace = false;
    for (int a = 1; a < argc; ++a) {
        if (!std::strcmp(argv[a], "-r") && a + 1 < argc)
            repetitions = std::max(1, std::atoi(argv[++a]));
        else if (!std::strcmp(argv[a], "--trace"))
            trace = true;
    }
    countConnections();
    BenchFolder folder("billing-type3");
    const long period = rt::date(2024, 11, 1);
    folder.coverage(kCoverage, 3, 1000);
    folder.price(kCoverage, "A", "15230.50", 430101, "412.25");
    folder.patients(kCoverage, kPatients, period);
    folder.keep();
    GLO::Cuenta = kCentre;
    GLO::PathArchivos = folder.path().string();
    factura::RunVariables vars;
    vars.coverage = kCoverage;
    vars.centre = kCentre;
    printHeading(repetitions);
    const bool done = compare({"type3 engine", folder,
                               [&] {
                                   vars.period = period;
                                   factura::engines().run("FACTURATIPO3MYT", vars);
                               },
                               engineReads(),
                               {{"cov", kCoverage}, {"centre", kCentre}, {"period", period}, {"periodEnd", period + 29}},
                               repetitions, trace});
    return done ? 0 : 1;
}
