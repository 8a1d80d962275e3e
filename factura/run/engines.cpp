/*
 * Keeps three name-keyed maps of engine factories, hand-overs and routines, with each name unique
 * across all three, because every add checks has() against every map. run() looks a name up in the
 * engine map, then the routines, then the hand-overs. A hand-over runs its steps and then calls
 * run() again on the name its procedure returns, so its target may be any registered kind. The
 * maps use std::less<> so that string_view lookups need no std::string.
 */
#include "factura/run/engines.h"

#include <set>
#include <stdexcept>

#include "factura/run/run_routines.h"
#include "factura/run/run_windows.h"
#include "shared/warnings/standard_warning.h"

namespace factura {

// has() searches all three maps, so a name already used as a routine cannot come back as an
// engine.
void EngineRegistry::addEngine(std::string name, EngineFactory make) {
    if (has(name)) throw std::logic_error("billing engine added twice: " + name);
    engines_.emplace(std::move(name), std::move(make));
}

void EngineRegistry::addHandOver(std::string name, HandOver handOver) {
    if (has(name)) throw std::logic_error("billing engine added twice: " + name);
    handOvers_.emplace(std::move(name), std::move(handOver));
}

void EngineRegistry::addRoutine(std::string name, BillingRoutine routine) {
    if (has(name)) throw std::logic_error("billing engine added twice: " + name);
    routines_.emplace(std::move(name), std::move(routine));
}

bool EngineRegistry::has(std::string_view name) const {
    return engines_.find(name) != engines_.end() || handOvers_.find(name) != handOvers_.end() ||
           routines_.find(name) != routines_.end();
}

const HandOver* EngineRegistry::handOver(std::string_view name) const {
    auto h = handOvers_.find(name);
    return h == handOvers_.end() ? nullptr : &h->second;
}

// The set merges and sorts the names. Because adds refuse duplicates, it never drops one.
std::vector<std::string> EngineRegistry::names() const {
    std::set<std::string> all;
    for (const auto& [name, _] : engines_) all.insert(name);
    for (const auto& [name, _] : handOvers_) all.insert(name);
    for (const auto& [name, _] : routines_) all.insert(name);
    return {all.begin(), all.end()};
}

bool EngineRegistry::run(std::string_view name, RunVariables& vars, RunWindows* windows) const {
    // When no windows are given, plainRunWindows() serves. The recursive call passes the original
    // pointer, so it makes the same choice.
    RunWindows& shown = windows ? *windows : plainRunWindows();
    if (auto e = engines_.find(name); e != engines_.end()) {
        // Each run gets a fresh engine from its factory; the unique_ptr destroys it when the frame
        // returns or throws.
        const std::unique_ptr<Engine> engine = e->second();
        RunFrame(vars, &shown).run(*engine);
        return true;
    }
    if (auto r = routines_.find(name); r != routines_.end()) {
        r->second(vars, shown);
        return true;
    }
    if (auto h = handOvers_.find(name); h != handOvers_.end()) {
        // The notice and the emptying of PacUnicos come before the procedure picks the engine, and
        // outside any RunFrame.
        if (!h->second.notice.empty()) shown.WINFACTURANDO(h->second.notice);
        if (h->second.emptiesScratch) BORRAPACUNICOS();
        // When the procedure returns an unregistered name, warning 6 names that name and false
        // comes back through here.
        return run(h->second.procedure(vars), vars, windows);
    }
    sh::STANDARDWARNING(6, name);
    return false;
}

EngineRegistry& engines() {
    // A function-local static is built on first use, so namespace-scope registrations in other
    // units can fill it whatever their initialisation order.
    static EngineRegistry registry;
    return registry;
}

}  // namespace factura
