#pragma once
// The report procedures the main menu starts by name.
#include <functional>
#include <string>

namespace factura::reports {

using AddProcedure = std::function<void(std::string, std::function<void()>)>;
void registerProcedures(const AddProcedure& add);

}  // namespace factura::reports
