#pragma once
// The billing engines and wrappers the drivers reach by name. Each library adds its own
// (an EngineRegistration at namespace scope); a name the drivers ask for that nobody added
// ends the run with standard warning 6 naming it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "factura/run/run_frame.h"

namespace factura {

class RunWindows;

using EngineFactory = std::function<std::unique_ptr<Engine>()>;
// A billing procedure of another subsystem: bills in a transaction of its own (a unit of
// work that joins the wrapper's) and answers 1 when it failed.
using BillingProcedure = std::function<int(RunVariables&)>;

// A routine of another subsystem the drivers call by name outside any run of the frame
// (EJECUTAEMULAUNO ...).
using BillingRoutine = std::function<void(RunVariables&, RunWindows&)>;

enum class WrapperEnd {
    Generated,  // WINCOMPGENERADO after the commit
    Type7,      // CODIGOFACTURATIPO7 into Loc:CodigoFactura, then WINFACTURAGENERADO
};

class EngineRegistry {
public:
    // A name added twice is a fault of the libraries' lists: throws std::logic_error.
    void addEngine(std::string name, EngineFactory make);
    void addWrapper(std::string name, BillingProcedure procedure, WrapperEnd end = WrapperEnd::Generated);
    void addRoutine(std::string name, BillingRoutine routine);
    bool has(std::string_view name) const;

    // Runs the engine in a RunFrame, the wrapper with the answer protocol (answer 1:
    // rollback and exit point; otherwise commit and its notice), or the routine. Returns false, after
    // warning 6 naming it, when nothing is registered under the name. A failed run throws
    // rt::EndWindow.
    bool run(std::string_view name, RunVariables& vars, RunWindows* windows = nullptr) const;

private:
    struct Wrapper {
        BillingProcedure procedure;
        WrapperEnd end;
    };
    std::map<std::string, EngineFactory, std::less<>> engines_;
    std::map<std::string, Wrapper, std::less<>> wrappers_;
    std::map<std::string, BillingRoutine, std::less<>> routines_;
};

// The registry the libraries fill at load time.
EngineRegistry& engines();

struct EngineRegistration {
    EngineRegistration(const char* name, EngineFactory make) { engines().addEngine(name, std::move(make)); }
    EngineRegistration(const char* name, BillingProcedure procedure, WrapperEnd end = WrapperEnd::Generated) {
        engines().addWrapper(name, std::move(procedure), end);
    }
    EngineRegistration(const char* name, BillingRoutine routine) { engines().addRoutine(name, std::move(routine)); }
};

}  // namespace factura
