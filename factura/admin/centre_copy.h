#pragma once
// The copy of a centre's active patients, with their clinical records, to another centre
// code of the same data folder. The source keeps its patients and their CUITs as they are;
// the copy runs in one transaction, after a backup, and a centre is never copied onto itself.
#include <functional>
#include <string>

namespace factura::admin {

inline constexpr const char* kSameCentre = "El Centro Desde y el Centro Hasta deben ser distintos...";

// A backup of the data folder; false when it could not be made.
using Backup = std::function<bool()>;

// The word typed to the confirmation ("CONFIRMAR" goes on); empty when cancelled.
using Typed = std::function<std::string(const std::string& question)>;

// Copies centre `source` to `target` once the administrator typed the confirmation; the
// patients copied (-1 when refused or failed, after its message). `progress` is told after
// each patient.
long copyCentre(short source, short target, const Typed& typed, const Backup& backup,
                const std::function<void(long)>& progress = {});

}  // namespace factura::admin
