#pragma once
// The billing window's run buttons hand the run to the drivers with the window's values;
// a driver that billed an invoice asks the window to show it (its values set, then the
// filter applied). The drivers live with the run frame; until a driver is there, its
// button answers with warning 6 naming it.
#include <functional>

namespace factura::invoices {

enum class RunKind { Original, Complement, Acute, Consultations };

struct RunRequest {
    long coverage = 0;  // Loc:Cobertura
    long period = 0;    // LocPeriodo
    int pres = 1;       // Pres
    bool show = false;  // set by the driver: filter the list on the values above
};

using RunDriver = std::function<void(RunKind, RunRequest&)>;

// The drivers not built yet: warning 6 with the name of each.
RunDriver pendingDrivers();

}  // namespace factura::invoices
