#pragma once
// The engine families the billing benchmark runs: each with the coverage it bills, the
// button that starts it, the month it builds in the folder and the reads of its floor.
#include <functional>
#include <vector>

#include "bench/billing/bench_folder.h"
#include "bench/billing/floor.h"
#include "factura/invoices/run_buttons.h"

namespace bench {

inline constexpr int kPatients = 300;

struct Family {
    const char* name;
    int coverage;
    factura::invoices::RunKind kind;
    std::function<void(BenchFolder&, long period)> build;
    std::function<FloorReads()> reads;
};

const std::vector<Family>& families();

}  // namespace bench
