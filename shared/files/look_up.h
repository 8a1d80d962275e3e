#pragma once
// Reading one record by a key, as every join of a report or a document does.
#include <functional>
#include <optional>

#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"

namespace sh {

// The first record of `def` whose `key` fields equal those `fill` sets; none when absent.
// The file must be open.
std::optional<rt::Record> lookUp(const rt::FileDef& def, rt::Key key, const std::function<void(rt::Record&)>& fill);

}  // namespace sh
