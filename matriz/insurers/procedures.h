#pragma once
// The coverages' procedures by the names the menu and other windows start them with.
#include <functional>
#include <string>

namespace matriz::insurers {

using AddProcedure = std::function<void(std::string name, std::function<void()> procedure)>;
void registerProcedures(const AddProcedure& add);

}  // namespace matriz::insurers
