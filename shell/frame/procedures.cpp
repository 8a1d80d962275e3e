/*
 * Maps names to procedures: add stores or replaces the one under a name, has checks for it, and
 * invoke runs it or, for an unknown name, raises standard warning 6 instead.
 */
#include "shell/frame/procedures.h"

#include "shared/warnings/standard_warning.h"

namespace sh {

void ProcedureRegistry::add(std::string name, Procedure procedure) { procedures_[std::move(name)] = std::move(procedure); }

bool ProcedureRegistry::has(std::string_view name) const { return procedures_.find(name) != procedures_.end(); }

void ProcedureRegistry::invoke(std::string_view name) const {
    auto it = procedures_.find(name);
    if (it == procedures_.end()) {
        STANDARDWARNING(6, name);
        return;
    }
    it->second();
}

}  // namespace sh
