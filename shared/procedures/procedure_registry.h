#pragma once
// The procedures the menu and the toolbar start, by name. Each library adds its own
// (matriz::registerProcedures, factura::registerProcedures, the shell's); a name still
// missing shows standard warning 6 with it.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

class ProcedureRegistry {
public:
    using Procedure = std::function<void()>;

    // A name added twice is a fault of the libraries' lists: throws std::logic_error.
    void add(std::string name, Procedure procedure);
    bool has(std::string_view name) const;
    // Every name added, in alphabetical order.
    std::vector<std::string> names() const;
    // Runs the procedure, or shows "El procedimiento NAME no ha sido definido.".
    void invoke(std::string_view name) const;

private:
    std::map<std::string, Procedure, std::less<>> procedures_;
};

}  // namespace sh
