#pragma once
// The session-sheet procedures the menu starts by name.
#include <functional>
#include <string>

namespace matriz::sessions {

using AddProcedure = std::function<void(std::string name, std::function<void()> procedure)>;
void registerProcedures(const AddProcedure& add);

}  // namespace matriz::sessions
