/*
 * Holds two name-keyed maps in function-local statics, filled by the registrations at load time
 * and read by openInsurerWindow and insurerCount.
 */
#include "factura/run/insurer_windows.h"

#include <map>

namespace factura {

namespace {

// Filled while the library loads, read afterwards.
std::map<std::string, RunWindowProcedure>& windows() {
    static std::map<std::string, RunWindowProcedure> registered;
    return registered;
}
std::map<std::string, RunCount>& counts() {
    static std::map<std::string, RunCount> registered;
    return registered;
}

}  // namespace

RunWindowRegistration::RunWindowRegistration(const std::string& name, RunWindowProcedure procedure) {
    // operator[] replaces an earlier registration, so the last one under a name wins.
    windows()[name] = std::move(procedure);
}

RunWindowRegistration::RunWindowRegistration(const std::string& name, RunCount count) {
    counts()[name] = std::move(count);
}

bool openInsurerWindow(const std::string& name) {
    const auto it = windows().find(name);
    if (it == windows().end()) return false;
    it->second();
    return true;
}

long insurerCount(const std::string& name, int centre) {
    const auto it = counts().find(name);
    // A missing name gives 0, the same result as a registered count of 0.
    return it == counts().end() ? 0 : it->second(centre);
}

}  // namespace factura
