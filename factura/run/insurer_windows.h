#pragma once
// The windows and counts an insurer's procedure set lends the billing window, by the name
// the runs call them with. The set registers them once, at load (a RunWindowRegistration
// at namespace scope), so that the run frame and its windows name no insurer.
#include <functional>
#include <string>

namespace factura {

using RunWindowProcedure = std::function<void()>;
using RunCount = std::function<long(int centre)>;

struct RunWindowRegistration {
    RunWindowRegistration(const std::string& name, RunWindowProcedure procedure);
    RunWindowRegistration(const std::string& name, RunCount count);
};

// Runs the window registered under `name`; false when no procedure set lends one.
bool openInsurerWindow(const std::string& name);
// The count registered under `name` for the centre; 0 when none is.
long insurerCount(const std::string& name, int centre);

}  // namespace factura
