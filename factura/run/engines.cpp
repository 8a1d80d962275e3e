#include "factura/run/engines.h"

#include <stdexcept>

#include "factura/run/run_routines.h"
#include "factura/run/run_windows.h"
#include "runtime/storage/unit_of_work.h"
#include "shared/warnings/standard_warning.h"

namespace factura {

void EngineRegistry::addEngine(std::string name, EngineFactory make) {
    if (has(name)) throw std::logic_error("billing engine added twice: " + name);
    engines_.emplace(std::move(name), std::move(make));
}

void EngineRegistry::addWrapper(std::string name, BillingProcedure procedure, WrapperEnd end) {
    if (has(name)) throw std::logic_error("billing engine added twice: " + name);
    wrappers_.emplace(std::move(name), Wrapper{std::move(procedure), end});
}

void EngineRegistry::addRoutine(std::string name, BillingRoutine routine) {
    if (has(name)) throw std::logic_error("billing engine added twice: " + name);
    routines_.emplace(std::move(name), std::move(routine));
}

bool EngineRegistry::has(std::string_view name) const {
    return engines_.find(name) != engines_.end() || wrappers_.find(name) != wrappers_.end() ||
           routines_.find(name) != routines_.end();
}

bool EngineRegistry::run(std::string_view name, RunVariables& vars, RunWindows* windows) const {
    RunWindows& shown = windows ? *windows : plainRunWindows();
    if (auto e = engines_.find(name); e != engines_.end()) {
        const std::unique_ptr<Engine> engine = e->second();
        RunFrame(vars, &shown).run(*engine);
        return true;
    }
    if (auto r = routines_.find(name); r != routines_.end()) {
        r->second(vars, shown);
        return true;
    }
    auto w = wrappers_.find(name);
    if (w == wrappers_.end()) {
        sh::STANDARDWARNING(6, name);
        return false;
    }
    // The procedure's own unit joins this one, which commits or rolls back on its answer.
    rt::UnitOfWork unit;
    if (const int rc = unit.start(1, std::vector<rt::DataFile*>{})) endRun(rc);
    if (w->second.procedure(vars) == 1) ABORTATRANSACCION();
    if (w->second.end == WrapperEnd::Type7) vars.codigoFactura = vars.codigoFacturaTipo7;
    if (const int rc = unit.commit()) failedStep("Error al confirmar la facturación ... ", rc);
    if (w->second.end == WrapperEnd::Type7)
        shown.WINFACTURAGENERADO();
    else
        shown.WINCOMPGENERADO();
    return true;
}

EngineRegistry& engines() {
    static EngineRegistry registry;
    return registry;
}

}  // namespace factura
