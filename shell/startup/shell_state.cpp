/*
 * Reads GLO::PathArchivos again on every call, so a new data folder set in that global shows at
 * the next call.
 */
#include "shell/startup/shell_state.h"

#include "records/globals.h"
#include "runtime/values/fixed_string.h"

namespace sh {

std::filesystem::path dataFolder() { return std::filesystem::path(std::string(rt::clip(GLO::PathArchivos))); }

}  // namespace sh
