#pragma once
// The billing engines, hand-overs and routines the drivers reach by name. Each library adds
// its own (an EngineRegistration at namespace scope); a name the drivers ask for that
// nobody added ends the run with standard warning 6 naming it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "factura/run/run_frame.h"

namespace factura {

class RunWindows;

using EngineFactory = std::function<std::unique_ptr<Engine>()>;

// A routine the drivers call by name outside any run of the frame (EJECUTAEMULAUNO ...).
using BillingRoutine = std::function<void(RunVariables&, RunWindows&)>;

// A hand-over of the billing window to a procedure that runs as an engine: the steps
// before it, and the engine's name (chosen from the run variables).
struct HandOver {
    std::function<std::string(const RunVariables&)> procedure;
    bool emptiesScratch = false;  // BORRAPACUNICOS before the call, outside the run
    std::string notice;           // WINFACTURANDO's text before the call, when given
};

class EngineRegistry {
public:
    // A name added twice is a fault of the libraries' lists: throws std::logic_error.
    void addEngine(std::string name, EngineFactory make);
    void addHandOver(std::string name, HandOver handOver);
    void addRoutine(std::string name, BillingRoutine routine);
    bool has(std::string_view name) const;
    // The hand-over of that name; null when there is none.
    const HandOver* handOver(std::string_view name) const;
    // Every name added, engines, hand-overs and routines alike, in name order.
    std::vector<std::string> names() const;

    // Runs the engine in a RunFrame, the hand-over's steps and then its engine, or the
    // routine. Returns false, after warning 6 naming it, when nothing is registered under
    // the name. A failed run throws rt::EndWindow.
    bool run(std::string_view name, RunVariables& vars, RunWindows* windows = nullptr) const;

private:
    std::map<std::string, EngineFactory, std::less<>> engines_;
    std::map<std::string, HandOver, std::less<>> handOvers_;
    std::map<std::string, BillingRoutine, std::less<>> routines_;
};

// The registry the libraries fill at load time.
EngineRegistry& engines();

struct EngineRegistration {
    EngineRegistration(const char* name, EngineFactory make) { engines().addEngine(name, std::move(make)); }
    EngineRegistration(const char* name, HandOver handOver) { engines().addHandOver(name, std::move(handOver)); }
    EngineRegistration(const char* name, BillingRoutine routine) { engines().addRoutine(name, std::move(routine)); }
};

}  // namespace factura
