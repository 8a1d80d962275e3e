/*
 * Keeps the procedures in a name-ordered map whose comparator is transparent, so lookups by
 * string_view build no string and names() comes out sorted. Adding a name twice throws; invoking
 * an unknown name shows standard warning 6 and returns.
 */
#include "shared/procedures/procedure_registry.h"

#include <stdexcept>

#include "shared/warnings/standard_warning.h"

namespace sh {

void ProcedureRegistry::add(std::string name, Procedure procedure) {
    // The check comes first because emplace would silently keep the first procedure and drop the
    // second.
    if (procedures_.contains(name)) throw std::logic_error("procedure registered twice: " + name);
    procedures_.emplace(std::move(name), std::move(procedure));
}

bool ProcedureRegistry::has(std::string_view name) const { return procedures_.find(name) != procedures_.end(); }

std::vector<std::string> ProcedureRegistry::names() const {
    std::vector<std::string> all;
    for (const auto& [name, procedure] : procedures_) all.push_back(name);
    return all;
}

void ProcedureRegistry::invoke(std::string_view name) const {
    auto it = procedures_.find(name);
    if (it == procedures_.end()) {
        STANDARDWARNING(6, name);
        return;
    }
    it->second();
}

}  // namespace sh
